#include "shell/screen_saver.h"

#include "forms/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <atomic>
#include <optional>
#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPowerService = QStringLiteral("org.freedesktop.PowerManagement");
const QString kPowerPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString kPowerInhibit = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kPortalInhibitIdle = 8;

QString applicationName() {
    return QStringLiteral("molvek_demo");
}

QString reason() {
    return QStringLiteral("Selbstlaufende Vorführung");
}

// On X11, the X server's own screen saver and its power saving (DPMS) held off with the MIT-SCREEN-SAVER
// extension, as long as the program asks: a bare X session has no saver service on any bus. The server
// ends the suspension by itself when the program's connection closes. One request, no reply awaited.
void suspendXScreenSaver(bool on) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    static const bool extension = [display] {
        int event = 0;
        int error = 0;
        return XScreenSaverQueryExtension(display, &event, &error) != False;
    }();
    if (!extension)
        return;
    XScreenSaverSuspend(display, on ? True : False);
    XFlush(display);
}

} // namespace

// The bus side, on its own thread: it connects, asks and releases there, one blocking call at a time, each
// with a short time limit. It acts on the wanted state as it is when it gets to it, so requests that came
// meanwhile are taken together.
class ScreenSaverInhibitor::Bus : public QObject {
public:
    explicit Bus(QString address)
        : m_address(std::move(address)),
          m_connectionName(QStringLiteral("molvek-screensaver-%1").arg(reinterpret_cast<quintptr>(this))) {}

    std::atomic<bool> wanted = false;

    // Connects at once, while the bus is known to answer (the program has just started on it). Qt runs
    // every D-Bus connection on one thread of its own; a connection first made later, on a bus that has
    // stopped meanwhile, would hold that thread (and the accessibility bridge on it) for libdbus's
    // 25 seconds, the program's end included.
    void connectEarly() { connected(); }

    void update() {
        if (wanted && !m_held && !m_powerCookie && connected())
            inhibit();
        else if (!wanted)
            release();
    }

    // The program ends: what is held is given back, and the connection closed.
    void end() {
        wanted = false;
        release();
        if (m_connected)
            QDBusConnection::disconnectFromBus(m_connectionName);
    }

private:
    // How the screen is kept awake: the services to ask, in turn, until one answers.
    enum class Service { ScreenSaver, ScreenSaverShortPath, Portal };

    bool connected() {
        if (m_unavailable || m_address.isEmpty())
            return false;
        if (!m_connected) {
            m_connected = true;
            if (!QDBusConnection::connectToBus(m_address, m_connectionName).isConnected())
                m_unavailable = true;
        }
        return !m_unavailable;
    }

    QDBusMessage call(const QDBusMessage& message) const {
        return QDBusConnection(m_connectionName).call(message, QDBus::Block, kCallTimeoutMs);
    }

    // The screen saver (or, without one, the portal) keeps the screen on; power management, where a
    // desktop offers it apart, keeps the computer from sleeping.
    void inhibit() {
        QDBusMessage power = QDBusMessage::createMethodCall(kPowerService, kPowerPath, kPowerInhibit,
                                                            QStringLiteral("Inhibit"));
        power << applicationName() << reason();
        if (const QDBusMessage reply = call(power);
            reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_powerCookie = reply.arguments().first().toUInt();
        for (const Service service : {Service::ScreenSaver, Service::ScreenSaverShortPath, Service::Portal}) {
            QDBusMessage message;
            if (service == Service::Portal) {
                message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                         QStringLiteral("Inhibit"));
                message << QString() << kPortalInhibitIdle
                        << QVariantMap{{QStringLiteral("reason"), reason()}};
            } else {
                message = QDBusMessage::createMethodCall(kScreenSaverService, screenSaverPath(service),
                                                         kScreenSaverService, QStringLiteral("Inhibit"));
                message << applicationName() << reason();
            }
            const QDBusMessage reply = call(message);
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                continue;
            m_held = service;
            if (service == Service::Portal)
                m_request = qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path();
            else
                m_cookie = reply.arguments().first().toUInt();
            return;
        }
        // Nobody answers: nothing is asked again.
        m_unavailable = !m_powerCookie;
    }

    void release() {
        if (m_powerCookie) {
            QDBusMessage power = QDBusMessage::createMethodCall(kPowerService, kPowerPath, kPowerInhibit,
                                                                QStringLiteral("UnInhibit"));
            power << *std::exchange(m_powerCookie, std::nullopt);
            call(power);
        }
        if (!m_held)
            return;
        QDBusMessage message;
        if (*m_held == Service::Portal) {
            message = QDBusMessage::createMethodCall(kPortalService, m_request, kPortalRequest,
                                                     QStringLiteral("Close"));
        } else {
            message = QDBusMessage::createMethodCall(kScreenSaverService, screenSaverPath(*m_held),
                                                     kScreenSaverService, QStringLiteral("UnInhibit"));
            message << m_cookie;
        }
        m_held.reset();
        call(message);
    }

    static QString screenSaverPath(Service service) {
        return service == Service::ScreenSaverShortPath ? QStringLiteral("/ScreenSaver")
                                                        : QStringLiteral("/org/freedesktop/ScreenSaver");
    }

    QString m_address;
    QString m_connectionName;
    bool m_connected = false;
    bool m_unavailable = false;
    std::optional<Service> m_held;
    std::optional<uint> m_powerCookie;
    uint m_cookie = 0;
    QString m_request; // the portal's request object, closed to release
};

ScreenSaverInhibitor::ScreenSaverInhibitor(QString busAddress)
    : m_thread(new QThread), m_bus(new Bus(std::move(busAddress))) {
    m_thread->setObjectName(QStringLiteral("screen saver"));
    m_bus->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(m_bus, [bus = m_bus] { bus->connectEarly(); });
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    if (m_xSuspended)
        suspendXScreenSaver(false);
    Bus* bus = m_bus;
    QThread* thread = m_thread;
    QMetaObject::invokeMethod(bus, [bus, thread] {
        bus->end();
        delete bus;
        thread->quit();
    });
    // A bus thread still waiting for a bus that does not answer is left to the end of the process, which
    // takes it along; the window does not wait for it.
    if (thread->wait(kEndTimeoutMs))
        delete thread;
}

QString ScreenSaverInhibitor::sessionBusAddress() {
    // A bus found silent at the start: a connection made on it would hold Qt's D-Bus thread, and with it
    // the program's end, for 25 seconds.
    if (forms::sessionBusSilent())
        return {};
    QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty() || address.startsWith(QStringLiteral("autolaunch:")))
        return {};
    return address;
}

void ScreenSaverInhibitor::setInhibited(bool on) {
    m_wanted = on;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (m_xSuspended != m_wanted) {
            m_xSuspended = m_wanted;
            suspendXScreenSaver(m_wanted);
        }
        m_bus->wanted = m_wanted;
        QMetaObject::invokeMethod(m_bus, [bus = m_bus] { bus->update(); });
    });
}
