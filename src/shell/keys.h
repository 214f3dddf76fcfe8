#pragma once

#include "forms/basic.h"

#include <QObject>

class MolvekDemo;
class QKeyEvent;

namespace keys {

// The playback button (1 to 6) that a key stands for during a show, as a presentation clicker or a
// keyboard sends it; 0 for any other key.
forms::Integer playbackButton(int key);

} // namespace keys

// Starts the demonstration as "Demo - Molvekquell" and then "starten" would (F5, the autostart).
void startDemonstration(MolvekDemo& window);

// The keyboard in the main window and the info window: playback keys during a show, F5 on the menu, F11
// for full screen, Return and Space on the focused button, Escape and Return closing the info window. It
// keeps the focus on controls the viewer can see: in the show view only the playback buttons take it.
class KeyControl : public QObject {
public:
    explicit KeyControl(MolvekDemo& window);
    ~KeyControl() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mainWindowKey(QKeyEvent* key);
    bool infoWindowKey(QKeyEvent* key);
    bool showView() const;
    void viewChanged();

    MolvekDemo& m_window;
};
