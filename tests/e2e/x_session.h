#pragma once

#include "x11.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

// Whether an environment variable tells of the desktop the tests were started from, so that the program or
// a tool would look, scale, connect or behave differently there than on the test's own X server: its
// displays (X, Wayland), Qt's settings for platform, theme, style, scaling, fonts, input and accessibility,
// the desktop's kind (which also decides how Qt opens documents), its session bus (also found as
// $XDG_RUNTIME_DIR/bus) and accessibility bus, its session manager and X input method.
inline bool tellsOfTheDesktop(const QString& name) {
    // Where Qt finds its plugins: a Qt outside the system's places needs it to start at all.
    if (name == u"QT_PLUGIN_PATH" || name == u"QT_QPA_PLATFORM_PLUGIN_PATH")
        return false;
    // Where the user's and the system's files lie (XDG_CONFIG_HOME, XDG_DATA_DIRS, ...) is kept, as HOME is.
    if (name.startsWith(u"XDG_"))
        return !name.endsWith(u"_HOME") && !name.endsWith(u"_DIRS");
    if (name.startsWith(u"QT_"))
        return true;
    static const QStringList desktop{QStringLiteral("DISPLAY"),
                                     QStringLiteral("WAYLAND_DISPLAY"),
                                     QStringLiteral("WAYLAND_SOCKET"),
                                     QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                     QStringLiteral("AT_SPI_BUS_ADDRESS"),
                                     QStringLiteral("SESSION_MANAGER"),
                                     QStringLiteral("DESKTOP_SESSION"),
                                     QStringLiteral("KDE_FULL_SESSION"),
                                     QStringLiteral("KDE_SESSION_VERSION"),
                                     QStringLiteral("GNOME_DESKTOP_SESSION_ID"),
                                     QStringLiteral("XMODIFIERS")};
    return desktop.contains(name);
}

// This process's environment without anything that tells of the desktop: no display, no session bus, a
// desktop of no known kind, Qt at its defaults. A test that needs more (a bus, a home of its own, a scale
// factor) adds it.
inline QProcessEnvironment desktopFreeEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (tellsOfTheDesktop(name))
            env.remove(name);
    return env;
}

// A private X session for one test: Xvfb at a given screen size, optionally openbox on it, and the tools
// (xdotool, ImageMagick's import, xprop, xwininfo) run on it. Everything runs in one environment: the
// desktop-free one with DISPLAY naming this server, Qt on X (QT_QPA_PLATFORM=xcb) and an empty runtime
// folder of the session's own, as the program under test also gets it. The server and the window manager
// end with the session.
class XSession {
public:
    XSession() : m_environment(desktopFreeEnvironment()) {
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Qt wants a runtime folder (without one it warns and makes one in /tmp), and the desktop's offers
        // its session bus and Wayland socket: an empty one of the session's own, mode 0700 as Qt checks.
        if (m_runtime.isValid())
            m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession() { stop(); }

    // Those of Xvfb and `tools` that are not installed, for a test to skip itself with.
    static QStringList missingTools(const QStringList& tools) {
        QStringList missing;
        for (const QString& tool : QStringList{QStringLiteral("Xvfb")} + tools)
            if (QStandardPaths::findExecutable(tool).isEmpty())
                missing << tool;
        return missing;
    }

    // Starts Xvfb with a screen of `screen` device pixels; false when none came up (report() tells more).
    bool start(QSize screen) {
        m_display = startXvfb(m_server, QStandardPaths::findExecutable(QStringLiteral("Xvfb")), screen);
        if (m_display.isEmpty())
            return false;
        m_screen = screen;
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        return true;
    }

    // Whether an X server with several monitors can be started here: Xorg with its dummy driver, which
    // (unlike Xvfb) has outputs that RandR places side by side. Xorg runs without a console as root only.
    static bool monitorsPossible() {
        return !QStandardPaths::findExecutable(QStringLiteral("Xorg")).isEmpty() &&
               QFileInfo::exists(QStringLiteral("/usr/lib/xorg/modules/drivers/dummy_drv.so")) &&
               !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("gtf")).isEmpty() && ::geteuid() == 0;
    }

    // Starts Xorg with the dummy driver and one output per monitor, placed as given, `primary` (an index)
    // the primary one; the outputs are named DUMMY0, DUMMY1, ... in the order given.
    bool startMonitors(const std::vector<QRect>& monitors, std::size_t primary) {
        QRect desktop;
        for (const QRect& m : monitors)
            desktop |= m;
        QFile config(m_runtime.filePath(QStringLiteral("xorg.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral("Section \"Device\"\n Identifier \"dummy\"\n Driver \"dummy\"\n"
                                    " VideoRam %1\nEndSection\n"
                                    "Section \"Screen\"\n Identifier \"screen\"\n Device \"dummy\"\n"
                                    " DefaultDepth 24\n SubSection \"Display\"\n  Depth 24\n"
                                    "  Virtual %2 %3\n EndSubSection\nEndSection\n"
                                    "Section \"ServerFlags\"\n Option \"AutoAddDevices\" \"false\"\n"
                                    "EndSection\n")
                         .arg(desktop.width() * desktop.height() * 4 / 1024 + 1024)
                         .arg(desktop.width())
                         .arg(desktop.height())
                         .toLatin1());
        config.close();
        const QString none = m_runtime.filePath(QStringLiteral("xorg.conf.d"));
        QDir().mkpath(none);
        m_display =
            startXServer(m_server, QStandardPaths::findExecutable(QStringLiteral("Xorg")),
                         {QStringLiteral("-config"), config.fileName(), QStringLiteral("-configdir"), none,
                          QStringLiteral("-logfile"), m_runtime.filePath(QStringLiteral("xorg.log")),
                          QStringLiteral("-novtswitch"), QStringLiteral("-sharevts")});
        if (m_display.isEmpty())
            return false;
        m_screen = desktop.size();
        m_environment.insert(QStringLiteral("DISPLAY"), m_display);
        QStringList layout;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const QRect& m = monitors[i];
            QByteArray line;
            if (!run(QStringLiteral("gtf"),
                     {QString::number(m.width()), QString::number(m.height()), QStringLiteral("60"),
                      QStringLiteral("-x")},
                     &line))
                return false;
            const QRegularExpressionMatch mode =
                QRegularExpression(QStringLiteral("Modeline\\s+\"([^\"]+)\"\\s+(.*)"))
                    .match(QString::fromLatin1(line));
            if (!mode.hasMatch())
                return false;
            const QString output = QStringLiteral("DUMMY%1").arg(i);
            const QString name = output + u'_' + mode.captured(1);
            if (!run(QStringLiteral("xrandr"), QStringList{QStringLiteral("--newmode"), name} +
                                                   mode.captured(2).split(u' ', Qt::SkipEmptyParts)) ||
                !run(QStringLiteral("xrandr"), {QStringLiteral("--addmode"), output, name}))
                return false;
            layout << QStringLiteral("--output") << output << QStringLiteral("--mode") << name
                   << QStringLiteral("--pos") << QStringLiteral("%1x%2").arg(m.x()).arg(m.y());
            if (i == primary)
                layout << QStringLiteral("--primary");
        }
        return run(QStringLiteral("xrandr"), layout);
    }

    // Starts openbox and waits until it has announced itself on the root window (which needs xprop), so
    // that it frames and places the windows that come after; false when it is not installed or has not
    // announced itself within 10 s. `args` go to openbox (a configuration of the test's own).
    bool startWindowManager(const QStringList& args = {}) {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return false;
        m_windowManager.setProcessEnvironment(m_environment);
        // Not registered with a session manager: there is none on this display.
        m_windowManager.start(openbox, QStringList{QStringLiteral("--sm-disable")} + args);
        return m_windowManager.waitForStarted(5000) && poll([&] {
                   QByteArray out;
                   return run(QStringLiteral("xprop"),
                              {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out) &&
                          out.contains("window id");
               });
    }

    // Ends the window manager, then the X server.
    void stop() {
        endProcess(m_windowManager);
        endProcess(m_server);
    }

    const QString& display() const { return m_display; }
    QSize screen() const { return m_screen; }
    QProcessEnvironment environment() const { return m_environment; }

    // Runs a tool on this display and waits for it; false when it fails or takes longer than 10 s.
    bool run(const QString& tool, const QStringList& args, QByteArray* output = nullptr) const {
        return runTool(m_environment, tool, args, output);
    }

    // A screenshot of the whole screen. When import fails, the last one taken (null before the first), so
    // a poll sees the screen unchanged rather than empty.
    QImage screenshot() {
        QByteArray ppm;
        if (!run(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:-")}, &ppm))
            return m_last;
        const QImage image = QImage::fromData(ppm, "PPM");
        if (!image.isNull())
            m_last = image.convertToFormat(QImage::Format_RGB32);
        return m_last;
    }
    const QImage& lastScreenshot() const { return m_last; }

    // Takes screenshots until one `shows` what is awaited, for at most `boundMs` milliseconds.
    bool waitForScreen(const std::function<bool(const QImage&)>& shows, int boundMs = 10000) {
        return poll([&] { return shows(screenshot()); }, boundMs);
    }

    // Saves the last screenshot as `path` (PNG) and says so, for a failure message.
    std::string keepLastScreenshot(const QString& path) const {
        if (m_last.isNull() || !m_last.save(path, "PNG"))
            return "\n(no screenshot saved as " + path.toStdString() + ")";
        return "\nscreenshot: " + path.toStdString();
    }

    // The visible windows whose title matches `titlePattern` (a regular expression), as xdotool's ids.
    QStringList visibleWindows(const QString& titlePattern) const {
        QByteArray out;
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             titlePattern},
            &out);
        return QString::fromLatin1(out).split(u'\n', Qt::SkipEmptyParts);
    }

    // The one visible window whose title matches, if there is exactly one.
    std::optional<QString> visibleWindow(const QString& titlePattern) const {
        const QStringList ids = visibleWindows(titlePattern);
        return ids.size() == 1 ? std::optional<QString>(ids.front()) : std::nullopt;
    }

    // The one visible window whose title matches, once it is on screen, awaited for at most `boundMs` ms.
    std::optional<QString> waitForWindow(const QString& titlePattern, int boundMs = 10000) const {
        std::optional<QString> id;
        poll([&] { return (id = visibleWindow(titlePattern)).has_value(); }, boundMs);
        return id;
    }

    // A window's client area on the screen, read with xwininfo: xdotool misplaces windows inside a window
    // manager's frame.
    std::optional<QRect> geometry(const QString& id) const {
        QByteArray out;
        if (!run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &out))
            return std::nullopt;
        const QString text = QString::fromLatin1(out);
        const auto value = [&](const char* label) {
            const QRegularExpressionMatch m =
                QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(text);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };
        const QRect r(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                      value("Height"));
        return r.width() > 0 && r.height() > 0 ? std::optional<QRect>(r) : std::nullopt;
    }

    // A click of the first button at a screen position. "mousemove --sync" waits for the pointer to move,
    // so it is left out when the pointer is already there; where that is is known from this session's own
    // clicks only.
    bool click(QPoint screen) {
        QStringList args;
        if (m_pointer != screen)
            args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(screen.x())
                 << QString::number(screen.y());
        args << QStringLiteral("click") << QStringLiteral("1");
        const bool ok = run(QStringLiteral("xdotool"), args);
        m_pointer = ok ? std::optional<QPoint>(screen) : std::nullopt;
        return ok;
    }

    // For a failure report: whether the X server still runs and what it wrote, and the same of the window
    // manager where one was started. What was read is not read again.
    std::string report() {
        std::string text = "--- X server " + m_display.toStdString() + state(m_server) + " ---\n" +
                           m_server.readAllStandardError().toStdString() + "\n";
        if (!m_windowManager.program().isEmpty())
            text += "--- window manager" + state(m_windowManager) + " ---\n" +
                    m_windowManager.readAllStandardError().toStdString() + "\n";
        return text;
    }

private:
    static std::string state(const QProcess& process) {
        if (process.state() == QProcess::Running)
            return " (running)";
        return " (ended, status " + std::to_string(process.exitCode()) + ")";
    }

    QTemporaryDir m_runtime;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QSize m_screen;
    QProcessEnvironment m_environment;
    QImage m_last;
    std::optional<QPoint> m_pointer;
};
