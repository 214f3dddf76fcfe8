#include "shell/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kPortalInhibitIdle = 8;
// How long the release at the program's end may wait for the bus, in milliseconds.
constexpr int kReleaseTimeoutMs = 2000;

QString applicationName() {
    return QStringLiteral("molvek_demo");
}

QString reason() {
    return QStringLiteral("Selbstlaufende Vorführung");
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QString busAddress)
    : m_address(std::move(busAddress)),
      m_connectionName(QStringLiteral("molvek-screensaver-%1").arg(reinterpret_cast<quintptr>(this))) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    m_wanted = false;
    m_ending = true;
    // An inhibit still on its way is waited for (its answer arrives through the watcher), so that it is
    // released below.
    if (m_pending)
        m_pending->waitForFinished();
    if (m_pending)
        inhibited(m_pending);
    release(true);
    if (m_connected)
        QDBusConnection::disconnectFromBus(m_connectionName);
}

QString ScreenSaverInhibitor::sessionBusAddress() {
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
        update();
    });
}

void ScreenSaverInhibitor::update() {
    if (m_pending)
        return; // the answer decides
    if (m_wanted && m_held == Service::None && connected())
        inhibit(Service::ScreenSaver);
    else if (!m_wanted)
        release(false);
}

bool ScreenSaverInhibitor::connected() {
    if (m_unavailable || m_address.isEmpty())
        return false;
    if (!m_connected) {
        m_connected = true;
        if (!QDBusConnection::connectToBus(m_address, m_connectionName).isConnected())
            m_unavailable = true;
    }
    return !m_unavailable;
}

void ScreenSaverInhibitor::inhibit(Service service) {
    QDBusMessage message;
    if (service == Service::ScreenSaver) {
        message = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                 QStringLiteral("Inhibit"));
        message << applicationName() << reason();
    } else {
        message = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                 QStringLiteral("Inhibit"));
        message << QString() << kPortalInhibitIdle << QVariantMap{{QStringLiteral("reason"), reason()}};
    }
    const QDBusConnection bus(m_connectionName);
    m_asked = service;
    m_pending = new QDBusPendingCallWatcher(bus.asyncCall(message), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) { inhibited(call); });
}

void ScreenSaverInhibitor::inhibited(QDBusPendingCallWatcher* call) {
    if (!call || call != m_pending)
        return;
    m_pending = nullptr;
    const Service service = m_asked;
    call->deleteLater();
    if (call->isError()) {
        // No screen saver service: the portal may stand in for it; without either, nothing is asked again.
        if (service == Service::ScreenSaver && m_wanted && !m_ending) {
            inhibit(Service::Portal);
            return;
        }
        if (service == Service::Portal)
            m_unavailable = true;
        return;
    }
    m_held = service;
    if (service == Service::ScreenSaver)
        m_cookie = QDBusPendingReply<uint>(*call).value();
    else
        m_request = QDBusPendingReply<QDBusObjectPath>(*call).value().path();
    if (!m_wanted && !m_ending)
        update();
}

void ScreenSaverInhibitor::release(bool wait) {
    if (m_held == Service::None)
        return;
    QDBusMessage message;
    if (m_held == Service::ScreenSaver) {
        message = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                 QStringLiteral("UnInhibit"));
        message << m_cookie;
    } else {
        message = QDBusMessage::createMethodCall(kPortalService, m_request, kPortalRequest,
                                                 QStringLiteral("Close"));
    }
    m_held = Service::None;
    const QDBusConnection bus(m_connectionName);
    if (wait)
        bus.call(message, QDBus::Block, kReleaseTimeoutMs);
    else
        bus.asyncCall(message);
}
