// A stand-in for the desktop's screen saver service on a private session bus: it answers Inhibit with a new
// cookie and UnInhibit with nothing, and writes each call to stdout, one line each ("Inhibit 1",
// "UnInhibit 1"). "ready" tells that it owns its name.
//
// Options: --path PATH serves the interface at PATH instead of /org/freedesktop/ScreenSaver (as small
// bridges serve it at /ScreenSaver); --power serves org.freedesktop.PowerManagement.Inhibit instead (calls
// written as "PowerInhibit 1"); --silent never answers a call (a service that hangs).

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <cstdio>

class ScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    bool silent = false;

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        report("Inhibit", ++m_cookie);
        if (silent)
            setDelayedReply(true);
        return m_cookie;
    }

    void UnInhibit(uint cookie) {
        report("UnInhibit", cookie);
        if (silent)
            setDelayedReply(true);
    }

private:
    static void report(const char* call, uint cookie) {
        std::printf("%s %u\n", call, cookie);
        std::fflush(stdout);
    }

    uint m_cookie = 0;
};

class PowerManagement : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.PowerManagement.Inhibit")

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        std::printf("PowerInhibit %u\n", ++m_cookie);
        std::fflush(stdout);
        return m_cookie;
    }

    void UnInhibit(uint cookie) {
        std::printf("PowerUnInhibit %u\n", cookie);
        std::fflush(stdout);
    }

private:
    uint m_cookie = 0;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (args.contains(QStringLiteral("--power"))) {
        static PowerManagement power;
        if (!bus.registerObject(QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"), &power,
                                QDBusConnection::ExportAllSlots) ||
            !bus.registerService(QStringLiteral("org.freedesktop.PowerManagement")))
            return 1;
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    }
    ScreenSaver service;
    service.silent = args.contains(QStringLiteral("--silent"));
    const qsizetype path = args.indexOf(QStringLiteral("--path"));
    if (!bus.registerObject(path > 0 ? args.value(path + 1) : QStringLiteral("/org/freedesktop/ScreenSaver"),
                            &service, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "screensaver_stand_in.moc"
