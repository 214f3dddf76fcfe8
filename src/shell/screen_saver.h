#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QDBusConnection;
class QDBusPendingCallWatcher;

// Asks the desktop not to blank the screen while slides advance, over the session bus: the screen saver
// service (org.freedesktop.ScreenSaver) where there is one, else the desktop portal's Inhibit. Without a
// session bus, or when neither service answers, nothing happens and nothing is shown. Requests are
// coalesced to the end of the current event, so a timer switched off and on again within one click asks
// nothing; every call is asynchronous, except the release when the program ends.
class ScreenSaverInhibitor : public QObject {
public:
    // The bus to use: its address, or an empty text for none.
    explicit ScreenSaverInhibitor(QString busAddress = sessionBusAddress());
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool on);

    // The session bus named by DBUS_SESSION_BUS_ADDRESS; empty when it is unset or empty, or when it
    // asks for a bus to be launched (the program never starts one).
    static QString sessionBusAddress();

private:
    enum class Service { None, ScreenSaver, Portal };

    void update();
    bool connected();
    void inhibit(Service service);
    void inhibited(QDBusPendingCallWatcher* call);
    void release(bool wait);

    QString m_address;
    QString m_connectionName;
    bool m_connected = false;
    bool m_unavailable = false;
    bool m_wanted = false;
    bool m_scheduled = false;
    bool m_ending = false; // in the destructor: the release waits for the bus
    QDBusPendingCallWatcher* m_pending = nullptr;
    Service m_asked = Service::None; // the service m_pending asks
    Service m_held = Service::None;
    uint m_cookie = 0;
    QString m_request; // the portal's request object, closed to release
};
