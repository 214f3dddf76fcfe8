#pragma once

#include "player/show_model.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <span>
#include <variant>

class DocumentView;
class MolvekDemo;
class QKeyEvent;

namespace keys {

// What a key does that is not a playback action: the window's own actions.
enum class WindowAction {
    FullScreen,   // F11: full screen on and off
    Start,        // the demonstration from the menu, as "Demo - Molvekquell" then "starten"
    PressFocused, // the focused button, as a click
    CloseInfo,    // back from the info window
    NextPage,     // a document shown inside the window: the next page
    PreviousPage, // the previous page
    FirstPage,
    LastPage,
    CloseDocument, // back from the document to the menu
};

using Command = std::variant<show::Action, WindowAction>;

// Where a key acts: in the main window during a show, on the menu or over a document shown inside it,
// anywhere in the main window, or in the info window.
enum class Where { Show, Menu, Document, MainWindow, InfoWindow };

// One row of the key table. A key that repeats while held acts on every repeat; the others once per press.
struct Binding {
    int key;
    Where where;
    Command command;
    bool repeats = false;
};

// Every key the program knows, in one table; the first row that matches a key and a place wins.
std::span<const Binding> table();

// The row for a key in that place; null when the key does nothing there.
const Binding* bindingFor(int key, Where where);

} // namespace keys

// Starts the demonstration as "Demo - Molvekquell" and then "starten" would (F5, the autostart).
void startDemonstration(MolvekDemo& window);

// The keyboard in the main window and the info window: it looks each key up in the key table and hands
// playback actions to the show model, the others to the window. It keeps the focus on controls the viewer
// can see: in the show view only the playback buttons take it.
class KeyControl : public QObject {
public:
    explicit KeyControl(MolvekDemo& window);
    ~KeyControl() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QKeyEvent* key, keys::Where where);
    void run(keys::WindowAction action);
    void viewChanged();
    // In a window that is not active (no window manager made it so) no focus events come: after each key
    // the control last marked and the one that has the focus now are painted again, so the mark moves.
    // Only those: the whole window painted again for each slide stepped with a key would be 1016 x 729
    // pixels drawn and flushed for nothing.
    void moveFocusMark();
    // The focused control is being hidden as the view changes: the focus goes straight to the new view.
    void awaitNextView(QWidget* hidden);
    void turnPage(const std::function<void(DocumentView&)>& turn);

    MolvekDemo& m_window;
    QPointer<QWidget> m_marked;
};
