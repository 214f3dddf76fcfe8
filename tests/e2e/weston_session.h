#pragma once

#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>

#include <string>

// A private Wayland session for one test: weston with its X11 backend, its output a window covering a
// private Xvfb. Weston's headless backend has no keyboard; through the X server, xdotool's keys and clicks
// reach weston as a keyboard and a pointer, and ImageMagick's import shows what weston composed. Weston's
// desktop shell runs without a panel, on a plain background of kBackground, and never locks the screen.
// Closed windows vanish at once: while weston fades one out (a second), no window has the keyboard.
// The program under test gets environment(): Qt on Wayland, weston's socket in the session's own runtime
// folder, and no X display to fall back to.
class WestonSession {
public:
    // The desktop's colour, which nothing in the program shows.
    static constexpr QRgb kBackground = 0xff336699;

    WestonSession() = default;
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;
    ~WestonSession() { stop(); }

    // What is missing of weston, Qt's Wayland platform, Xvfb and `tools`, for a test to skip itself with.
    static QStringList missingTools(const QStringList& tools) {
        QStringList missing = XSession::missingTools(QStringList{QStringLiteral("weston")} + tools);
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        if (!QFile::exists(plugin))
            missing << QStringLiteral("qt6-wayland");
        return missing;
    }

    // Starts Xvfb with a screen of `screen` pixels and weston on it, and waits until weston's desktop is
    // on the screen; false when it did not come within 20 s (report() tells more). The pointer rests in
    // the screen's last pixel: in weston's output, so that the X server gives weston the keyboard, and
    // where its picture covers next to nothing.
    bool start(QSize screen) {
        if (!m_x.start(screen) || !m_config.isValid())
            return false;
        const QString config = m_config.filePath(QStringLiteral("weston.ini"));
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write(QStringLiteral("[core]\nidle-time=0\n"
                                 "[shell]\npanel-position=none\nlocking=false\nclose-animation=none\n"
                                 "background-color=0x%1\n")
                      .arg(kBackground, 8, 16, QLatin1Char('0'))
                      .toLatin1());
        ini.close();
        m_weston.setProcessEnvironment(m_x.environment());
        m_weston.start(QStandardPaths::findExecutable(QStringLiteral("weston")),
                       {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                        QStringLiteral("--width=%1").arg(screen.width()),
                        QStringLiteral("--height=%1").arg(screen.height()),
                        QStringLiteral("--socket=") + kSocket, QStringLiteral("--config=") + config});
        if (!m_weston.waitForStarted(5000))
            return false;
        const QPoint corner(screen.width() - 1, screen.height() - 1);
        return poll(
                   [&] {
                       // Off the middle, where weston's pointer starts.
                       return m_weston.state() == QProcess::Running &&
                              m_x.screenshot().pixel(screen.width() / 4, screen.height() / 4) == kBackground;
                   },
                   20000) &&
               m_x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                                   QString::number(corner.x()), QString::number(corner.y())});
    }

    void stop() {
        endProcess(m_weston);
        m_x.stop();
    }

    // For the program under test.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = m_x.environment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
        return env;
    }

    // The X server weston shows on: for keys, clicks and screenshots.
    XSession& x() { return m_x; }
    const XSession& x() const { return m_x; }

    std::string report() {
        return m_x.report() + "--- weston" +
               (m_weston.state() == QProcess::Running ? std::string(" (running)") : std::string(" (ended)")) +
               " ---\n" + m_weston.readAllStandardError().toStdString() +
               m_weston.readAllStandardOutput().toStdString() + "\n";
    }

private:
    static inline const QString kSocket = QStringLiteral("wayland-molvek");

    XSession m_x;
    QTemporaryDir m_config;
    QProcess m_weston;
};
