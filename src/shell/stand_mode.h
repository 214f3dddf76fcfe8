#pragma once

#include "shell/options.h"

#include <QObject>
#include <QTimer>

class QKeyEvent;

class MolvekDemo;

// The main window as the stand options ask for it: full screen, the endless show, the demonstration
// starting by itself after a wait without input on the menu, every state returning to a playing show after
// a wait without input anywhere (--ruhe), messages that never wait for a viewer, and the pointer hiding when
// still (kiosk).
class StandMode : public QObject {
public:
    StandMode(MolvekDemo& window, const Options& options);
    ~StandMode() override;

    // Without motion for this long the pointer hides, in milliseconds.
    static constexpr int kPointerHideMs = 3000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void input(bool motion);
    void autostart();
    void idleReturn();
    void showMessage(const QString& text);
    // A key the kiosk keeps from the window: the operator's chord, and those that would leave full screen.
    bool lockedKey(const QKeyEvent* key);
    void setPointerHidden(bool hidden);

    MolvekDemo& m_window;
    QTimer m_autostart;
    QTimer m_idle;
    QTimer m_operatorChord;
    QTimer m_chordReleased;
    bool m_lockedIn = false;
    QTimer m_pointer;
    bool m_hidesPointer = false;
    bool m_pointerHidden = false;
    bool m_showRunning = false;
};
