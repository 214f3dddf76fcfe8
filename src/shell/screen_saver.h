#pragma once

#include <QObject>
#include <QString>

class QThread;

// Asks the desktop not to blank the screen while slides advance: on X11 the X server's own saver and power
// saving are suspended (MIT-SCREEN-SAVER), and over the session bus it asks the screen saver
// service (org.freedesktop.ScreenSaver, at its usual path or at /ScreenSaver, where small bridges such as
// xssproxy serve it) where there is one, else the desktop portal's Inhibit. Without a session bus, or when
// no service answers, nothing happens and nothing is shown.
//
// Every bus call runs on a thread of its own, each with a short time limit, so that a stopped bus, a
// silent service or a socket that never answers costs the window nothing. Requests are coalesced: a timer
// switched off and on again within one click asks nothing.
class ScreenSaverInhibitor : public QObject {
public:
    // The bus to use: its address, or an empty text for none.
    explicit ScreenSaverInhibitor(QString busAddress = sessionBusAddress());
    // Releases what is held, waiting for the bus at most about two seconds.
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool on);

    // The session bus named by DBUS_SESSION_BUS_ADDRESS; empty when it is unset or empty, when it asks for
    // a bus to be launched (the program never starts one), or when the bus did not answer at the start.
    static QString sessionBusAddress();

    // How long one bus call may take, and how long the end waits for the bus thread, in milliseconds.
    static constexpr int kCallTimeoutMs = 900;
    static constexpr int kEndTimeoutMs = 2000;

private:
    class Bus;

    QThread* m_thread;
    Bus* m_bus;
    bool m_wanted = false;
    bool m_scheduled = false;
    bool m_xSuspended = false;
};
