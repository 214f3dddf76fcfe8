// A stand-in for the desktop's screen saver service on a private session bus: it answers Inhibit with a new
// cookie and UnInhibit with nothing, and writes each call to stdout, one line each ("Inhibit 1",
// "UnInhibit 1"). "ready" tells that it owns its name.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>

#include <cstdio>

class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        Q_UNUSED(application);
        Q_UNUSED(reason);
        report("Inhibit", ++m_cookie);
        return m_cookie;
    }

    void UnInhibit(uint cookie) { report("UnInhibit", cookie); }

private:
    static void report(const char* call, uint cookie) {
        std::printf("%s %u\n", call, cookie);
        std::fflush(stdout);
    }

    uint m_cookie = 0;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ScreenSaver service;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "screensaver_stand_in.moc"
