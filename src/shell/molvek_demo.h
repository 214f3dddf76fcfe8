#pragma once

#include "forms/basic.h"
#include "forms/command_button.h"
#include "forms/control_array.h"
#include "forms/form.h"
#include "forms/form_slot.h"
#include "forms/frame.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/picture_box.h"
#include "forms/shape.h"
#include "forms/timer.h"
#include "infowindow/subs.h"
#include "player/picture_pipeline.h"
#include "player/show_model.h"
#include "script/read_ahead.h"
#include "script/slide_line.h"
#include "shell/document_view.h"
#include "shell/documents.h"
#include "shell/keys.h"
#include "shell/screen_saver.h"

#include <QPointer>
#include <QString>

#include <memory>

using forms::Integer;

// The main window: the menu, the running-time notice with its start prompt, and the slide show (playback
// bar, show area, caption band). Every control exists from start to end; the window switches between its
// menu view and its show view by showing and hiding them (vis_1).
//
// The show itself (slide list, slide number, play state, pace) is the show model's; the handlers call its
// actions, and showChanged() writes the controls from it. The window's files: start-up and views here, the
// menu and the script loading in menu.cpp, the start prompt, the slide show with its playback buttons, the
// documents and the stand support beside them.
class MolvekDemo : public forms::Form {
public:
    MolvekDemo();

    // Shared state. Whole numbers are 16-bit signed; sizes are twips.
    QString apppath; // program folder, ending in '/'
    QString picpath; // apppath + "movapics/"
    Integer margin = 0;
    Integer areaheight = 0;
    Integer areawidth = 0;

    // The show: what the controls of the show view mirror.
    const show::ShowModel& showModel() const { return m_show; }
    // Playback actions, stand options and keys act on the show here.
    show::ShowModel& showModel() { return m_show; }

    // Events.
    void Form_Load();
    void Command1_Click(Integer index);
    void Command2_Click(Integer index);
    void Command3_Click(Integer index);
    void Command5_Click(Integer index);
    void Timer1_Timer();

    // Procedures.
    void vis_1(Integer mode);
    // False when the script could not be read at all (the viewer has been told why).
    bool dmo_laden(const QString& scriptName);
    // Reads the demonstration's script on a worker while the menu is shown; dmo_laden takes that reading.
    void readScriptAhead();
    void dauer();
    void demoshow(Integer n);
    void zentrieren();

    // Where slide pictures are prepared (tests wait for it or look at what it holds).
    player::PicturePipeline& pictures() { return m_pictures; }

    // Stand operation: the window filling the screen, slide pictures prepared for its scale.
    void fillScreen(bool on);

    // Replaces how documents are opened (tests record the requests instead).
    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    // Documents are shown inside the window from now on (the kiosk), not by another program.
    void showDocumentsInside();
    // The document shown inside the window; null when none is.
    DocumentView* documentShown() const;
    void closeDocument();

    // Controls of the window, front to back within each container.
    forms::ControlArray<forms::CommandButton> Command3;
    forms::PictureBox Picture1;
    forms::Frame Frame4;
    forms::Frame Frame3;
    forms::PictureBox Picture6;
    forms::ControlArray<forms::CommandButton> Command2;
    forms::PictureBox Picture4;
    forms::PictureBox Picture2;
    forms::ControlArray<forms::CommandButton> Command1;
    forms::Frame Frame2;
    forms::Timer Timer1;
    forms::Label Label2;
    forms::Image Image7;
    forms::Label Label3;
    forms::Label Label11;
    forms::Shape Shape1;
    forms::Label Label6;
    forms::Image Image2;
    forms::Image Image1;
    // Inside the show area Picture1.
    forms::Image Image6;
    // Inside the caption band Frame3.
    forms::Image Image4;
    forms::Label Label1;
    forms::Image Image5;
    // Inside the playback bar Frame2.
    forms::ControlArray<forms::CommandButton> Command5;
    forms::ListBox List2;
    forms::Label Label4;
    forms::Image Image3;

    // The info window, loaded only while it is used.
    forms::FormSlot<Subs> subs;

protected:
    void scaleChanged() override;

private:
    void buildControls();
    // The keyboard, and the screen kept awake while the slide timer runs.
    void attachStandSupport();

    // The one place that writes the controls from the show model, after each of its actions.
    void showChanged(const show::Change& change);
    // What a screen reader says of an action: the new slide's caption, a pause, a resume.
    void announceChange(const show::Change& change);
    // Picture and caption of a slide, changed together once its picture is ready.
    void present(const slideline::Slide& slide, const player::PreparedPicture& picture);
    // A new show: pictures prepared for the show area as the window now shows it.
    void newPictures();
    // The show is over: its pictures are let go before the menu comes back.
    void letGoOfSlides();
    player::ShowArea showArea() const;
    void preloadAround();

    // Nothing of the show started last is on the screen yet: the show area and caption wait empty for
    // its first picture rather than show the slide of an earlier show.
    bool m_showAwaitsFirstSlide = false;
    // The show as last told to a screen reader: on the screen, and advancing by itself.
    bool m_toldRunning = false;
    bool m_toldAdvancing = false;

    show::ShowModel m_show;
    player::PicturePipeline m_pictures;
    script::ReadAhead m_scriptAhead;

    DocumentOpener m_openDocument = openWithDesktop;
    // Made at the first document shown inside; the window owns it.
    QPointer<DocumentView> m_documentView;
    std::unique_ptr<KeyControl> m_keys;
    std::unique_ptr<ScreenSaverInhibitor> m_screenSaver;
};
