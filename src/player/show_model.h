#pragma once

#include "forms/basic.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The slide show without widgets: the slide list, the slide number, the play state, the pace, the stretch
// in force and the end rule. Its state changes only through its actions, and each action announces itself
// through `changed`; the main window writes its controls from the model there and never reads the show's
// state back from them. Keys, stand options and the picture preloader talk to the model, never to buttons.
namespace show {

// The pace runs from 1000 to 20000 ms between slides in steps of 2000; every menu choice sets 10000.
inline constexpr int kFastest = 1000;
inline constexpr int kSlowest = 20000;
inline constexpr int kPaceStep = 2000;
inline constexpr int kStartInterval = 10000;

// The playback actions, numbered as their buttons in the playback bar.
enum class Action { Pause = 1, Back = 2, Forward = 3, Faster = 4, Slower = 5, Cancel = 6 };

// What a slide number asks of the screen.
enum class Screen {
    Show,      // a slide of the list
    Unchanged, // one past the last slide: the last one stays
    End,       // further on: the show ends and the menu comes back
};

// The play state: whether slides advance by themselves, and what the pause button reads. All four
// combinations occur: a show that ended paused starts the next one running under "weiter", and a forward
// step past the end leaves a paused show stopped under "STOP".
enum class PlayState { Running, Paused, Held, RunningWeiter };

// What one action did, besides the state the controls mirror.
struct Change {
    bool slidesChanged = false;
    Screen screen = Screen::Unchanged;
    forms::Integer slide = 0;  // the slide to show when screen is Show, or the number that ended the show
    bool restartTimer = false; // the timer starts a full interval afresh
    bool toMenu = false;       // cancelled: back to the menu
};

class ShowModel : public QObject {
    Q_OBJECT

public:
    // The slide list: one slide line per script record; slide n is line n - 1.
    const QStringList& slides() const { return m_slides; }
    int slideCount() const { return static_cast<int>(m_slides.size()); }
    // The line of slide n (1-based); empty for a number outside the list.
    QString slideLine(forms::Integer n) const;
    // The picture name of slide n as the slide line holds it; empty outside the list.
    QString pictureName(forms::Integer n) const;

    forms::Integer slidenr() const { return m_slidenr; }
    bool timerOn() const { return m_timerOn; }
    bool pauseReadsStop() const { return m_pauseReadsStop; }
    PlayState playState() const;
    int intervalMs() const { return m_intervalMs; }
    bool fasterShown() const { return m_fasterShown; }
    bool slowerShown() const { return m_slowerShown; }
    // The picture on screen is stretched to the display control's size (it had to be scaled down).
    bool stretch() const { return m_stretch; }
    // After its last slide the show starts again at slide 1 instead of returning to the menu.
    bool endless() const { return m_endless; }
    // A show is on the screen: from its start until it ends or is cancelled.
    bool running() const { return m_running; }

    // A menu choice: the slide list emptied, the pace of a new show with both pace buttons shown.
    void choose();
    void appendSlides(const QStringList& lines);
    // "starten": the timer runs and slide 1 is shown; the pause button keeps its caption.
    void start();
    // One tick of the slide timer.
    void tick();
    void perform(Action action);
    void setEndless(bool on);
    // A stand left alone: a show that is on plays on at the start pace, both pace buttons shown. A show
    // already playing so is left as it is, its timer running on.
    void playOn();
    // The fitting decided how the picture now on screen is drawn.
    void fitted(bool scaled);

    // What the screen does for slide number n (1-based).
    Screen screenFor(forms::Integer n) const;
    // The slides a viewer may see next from the current one: forward (a tick or "vor") and back; 0 when
    // there is none.
    forms::Integer nextSlide() const;
    forms::Integer previousSlide() const;

signals:
    void changed(const show::Change& change);

private:
    // The pace every show starts with, both pace buttons shown.
    void startPace();
    void step();
    void advance(Change& change);
    void showOrEnd(Change& change);
    void announce(const Change& change) { emit changed(change); }

    QStringList m_slides;
    forms::Integer m_slidenr = 0;
    bool m_timerOn = false;
    bool m_pauseReadsStop = true;
    int m_intervalMs = kStartInterval;
    bool m_fasterShown = true;
    bool m_slowerShown = true;
    bool m_stretch = false;
    bool m_endless = false;
    bool m_running = false;
};

} // namespace show
