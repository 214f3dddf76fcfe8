// The built program at a stand: started with --kiosk on a 1920 × 1080 screen of its own (Xvfb), it fills
// the screen, starts the demonstration by itself, runs the show in a loop and hides the pointer. The
// show is sped up to its fastest pace with the "+" key, as a viewer with a keyboard would.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "x_session.h"

#include <gtest/gtest.h>

#include <iostream>

#include <optional>
#include <signal.h>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#ifdef MOLVEK_HAVE_XFIXES
#include <X11/extensions/Xfixes.h>
#endif

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Three slides of saturated colours that appear nowhere else on the screen.
const QColor kSlideColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0)};
constexpr QSize kPictureSize(320, 240);

std::string str(const QString& s) {
    return s.toStdString();
}

class KioskEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = XSession::missingTools(
            {QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("import")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));
        ASSERT_TRUE(m_work.isValid());
        makeProgramFolder();
        if (!m_x.start(QSize(kScreenWidth, kScreenHeight)))
            FAIL() << "no Xvfb could be started";
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << m_x.report();
        endProcess(m_app);
        if (HasFailure())
            std::cerr << "--- program stderr ---\n" << m_app.readAllStandardError().toStdString();
        if (m_bus.state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(m_bus.processId()), SIGCONT);
        endProcess(m_bus);
    }

    void makeProgramFolder() {
        QDir root(m_work.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("program/movapics")));
        m_programDir = QFileInfo(root.filePath(QStringLiteral("program"))).canonicalFilePath();
        const QString exe = m_programDir + QStringLiteral("/molvek_demo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_EXE), exe));
        ASSERT_TRUE(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
        // The PDF module for documents shown inside, beside the program as installed.
        const QString module = QStringLiteral(MOLVEK_PDF_MODULE);
        ASSERT_TRUE(QDir(m_programDir).mkpath(QStringLiteral("modules")));
        ASSERT_TRUE(
            QFile::copy(module, m_programDir + QStringLiteral("/modules/") + QFileInfo(module).fileName()));
        QByteArray script;
        for (int i = 0; i < 3; ++i) {
            const QString name = QStringLiteral("bild%1.png").arg(i + 1);
            QImage picture(kPictureSize, QImage::Format_RGB32);
            picture.fill(kSlideColours[i]);
            ASSERT_TRUE(picture.save(m_programDir + QStringLiteral("/movapics/") + name, "PNG"));
            script +=
                QStringLiteral("%1,0,0,12,falsch,0,0,0,0,\"Bild %2\"\r\n").arg(name).arg(i + 1).toLatin1();
        }
        QFile file(m_programDir + QStringLiteral("/molvek.dmo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
    }

    // The program on the test's X server; with a session bus at `busAddress`, and with `more` in its
    // environment.
    void startProgram(const QStringList& args, const QString& busAddress = {},
                      const QProcessEnvironment& more = {}) {
        QProcessEnvironment env = m_x.environment();
        if (!busAddress.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        for (const QString& name : more.keys())
            env.insert(name, more.value(name));
        m_app.setProcessEnvironment(env);
        m_app.start(m_programDir + QStringLiteral("/molvek_demo"), args);
        ASSERT_TRUE(m_app.waitForStarted(10000)) << str(m_app.errorString());
    }

    static QString busDaemon() { return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")); }

    // Starts a session bus of the test's own and returns its address. The bus is resumed, should the test
    // have stopped it, and ended with the test.
    QString startSessionBus() {
        m_bus.start(busDaemon(), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                  QStringLiteral("--print-address=1")});
        EXPECT_TRUE(m_bus.waitForStarted(5000));
        EXPECT_TRUE(poll([&] { return m_bus.waitForReadyRead(100) || m_bus.canReadLine(); }, 10000));
        return QString::fromLocal8Bit(m_bus.readLine().trimmed());
    }

    // The bus falls silent: its daemon still holds the socket, and the kernel still takes connections.
    bool stopSessionBus() { return ::kill(static_cast<pid_t>(m_bus.processId()), SIGSTOP) == 0; }

    // From the menu: F5 starts the show, Escape returns to the menu, and "Ende" ends the program at once
    // (within 3 s) with status 0.
    void playThenEnd() {
        const auto key = [&](const char* keys) {
            return m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
        };
        ASSERT_TRUE(key("F5"));
        EXPECT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 15000))
            << "F5 did not start the show";
        ASSERT_TRUE(key("Escape"));
        ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == -1; })) << "the menu did not come back";
        // "Ende", the third button in the focus order.
        for (const char* k : {"Tab", "Tab", "Return"})
            ASSERT_TRUE(key(k));
        EXPECT_TRUE(m_app.waitForFinished(3000)) << "the program did not end within 3 s";
        EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_app.exitCode(), 0);
    }

    // The slide on the screen (0-based): the one whose colour covers most of a picture's area; -1 for none.
    static int slideShown(const QImage& screen) {
        std::vector<int> counts(3, 0);
        for (int y = 0; y < screen.height(); y += 4)
            for (int x = 0; x < screen.width(); x += 4)
                for (int i = 0; i < 3; ++i)
                    counts[i] += screen.pixel(x, y) == kSlideColours[i].rgb() ? 1 : 0;
        const int enough = kPictureSize.width() * kPictureSize.height() / 16 / 2;
        for (int i = 0; i < 3; ++i)
            if (counts[i] > enough)
                return i;
        return -1;
    }

    std::optional<QRect> mainWindow() {
        const std::optional<QString> id = m_x.waitForWindow(QStringLiteral("^Molvekquell- Demo"));
        return id ? m_x.geometry(*id) : std::nullopt;
    }

    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/molvek_kiosk-XXXXXX")};
    QString m_programDir;
    XSession m_x;
    QProcess m_app;
    QProcess m_bus;
};

#ifdef MOLVEK_HAVE_XFIXES
// Whether the pointer shows nothing: the cursor image the X server draws is fully transparent.
std::optional<bool> pointerHidden(const QString& display) {
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        return std::nullopt;
    std::optional<bool> hidden;
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(x)) {
        hidden = true;
        for (int i = 0; i < cursor->width * cursor->height; ++i)
            if ((cursor->pixels[i] >> 24) != 0)
                hidden = false;
        XFree(cursor);
    }
    XCloseDisplay(x);
    return hidden;
}
#endif

// The X server's own screen saver: set to come on after `seconds` without input (0 only reads), and whether
// it is on now.
std::optional<bool> serverSaverOn(const QString& display, int seconds = 0) {
    Display* x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        return std::nullopt;
    if (seconds > 0)
        XSetScreenSaver(x, seconds, 0, DontPreferBlanking, AllowExposures);
    std::optional<bool> on;
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        if (XScreenSaverQueryInfo(x, DefaultRootWindow(x), info))
            on = info->state == ScreenSaverOn;
        XFree(info);
    }
    XCloseDisplay(x);
    return on;
}

} // namespace

// A bare X session has no saver service on any bus: the X server's own saver must wait while the show
// plays, and come on once it is paused.
TEST_F(KioskEndToEnd, TheXServersOwnSaverWaitsWhileTheShowPlays) {
    ASSERT_EQ(serverSaverOn(m_x.display(), 2), false);
    startProgram({QStringLiteral("--autostart=1"), QStringLiteral("--endlos")});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 15000)) << "the show did not start";
    // Ten times the saver's time without input: it never comes on.
    EXPECT_FALSE(poll([&] { return serverSaverOn(m_x.display()) == true; }, 6000)) << "the saver came on";
    ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("b")}));
    EXPECT_TRUE(poll([&] { return serverSaverOn(m_x.display()) == true; }, 10000))
        << "paused, the saver did not come on";
}

TEST_F(KioskEndToEnd, FillsTheScreenStartsByItselfLoopsAndHidesThePointer) {
    startProgram({QStringLiteral("--kiosk"), QStringLiteral("--autostart=1")});
    if (HasFatalFailure())
        return;
    const std::optional<QRect> window = mainWindow();
    ASSERT_TRUE(window.has_value()) << "no main window";
    EXPECT_TRUE(poll([&] { return mainWindow() == QRect(0, 0, kScreenWidth, kScreenHeight); }, 10000))
        << "the window stands at " << window->x() << "," << window->y() << " " << window->width() << "x"
        << window->height();

    // Nobody touches anything: after a second on the menu the show starts with slide 1.
    ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 15000)) << "the show did not start";

    // The fastest pace: five presses of "+" from 10 s a slide.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("plus")}));
    ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 2; }, 20000)) << "slide 3 did not come";
    EXPECT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 20000))
        << "slide 1 did not come back after slide 3";
    EXPECT_EQ(m_app.state(), QProcess::Running);

#ifdef MOLVEK_HAVE_XFIXES
    EXPECT_TRUE(poll([&] { return pointerHidden(m_x.display()) == true; }, 10000))
        << "the pointer still shows";
    // Moved, it comes back.
    ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200")}));
    EXPECT_TRUE(poll([&] { return pointerHidden(m_x.display()) == false; }, 10000))
        << "the pointer stays hidden";
#endif
}

// A kiosk shows the demonstration of the folder named on its command line, and keeps visitors in: F11,
// "Ende" and the window manager's close leave it running in full screen. The operator's chord ends it.
TEST_F(KioskEndToEnd, VisitorsCannotLeaveTheOperatorCan) {
    // The demonstration in a folder of its own, beside no program.
    QDir root(m_work.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("stand/movapics")));
    const QString stand = root.filePath(QStringLiteral("stand"));
    for (const QString& name : QDir(m_programDir + QStringLiteral("/movapics")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::rename(m_programDir + QStringLiteral("/movapics/") + name,
                                  stand + QStringLiteral("/movapics/") + name));
    ASSERT_TRUE(
        QFile::rename(m_programDir + QStringLiteral("/molvek.dmo"), stand + QStringLiteral("/molvek.dmo")));
    if (!m_x.startWindowManager())
        GTEST_SKIP() << "openbox is not installed";
    startProgram({QStringLiteral("--kiosk"), QStringLiteral("--autostart=1"), stand});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 15000)) << "the show did not start";
    const auto key = [&](const char* keys) {
        return m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
    };
    const QRect fullScreen(0, 0, kScreenWidth, kScreenHeight);

    ASSERT_TRUE(key("F11"));
    ASSERT_TRUE(key("alt+F4"));
    // Back to the menu, then "Ende" (the third button in the focus order) pressed by keys.
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == -1; })) << "the menu did not come back";
    for (const char* k : {"Tab", "Tab", "Return"})
        ASSERT_TRUE(key(k));
    EXPECT_FALSE(m_app.waitForFinished(1500)) << "the program ended";
    EXPECT_EQ(mainWindow(), fullScreen);

    // The operator holds Ctrl+Alt+End for two seconds.
    ASSERT_TRUE(
        m_x.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl+alt+End")}));
    EXPECT_TRUE(m_app.waitForFinished(6000)) << "the chord did not end the program";
    m_x.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl+alt+End")});
    EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_app.exitCode(), 0);
}

// In the kiosk a document shows inside the program's window, not in another program; a stand left alone
// closes it and plays the show again.
TEST_F(KioskEndToEnd, DocumentsShowInsideAndCloseWhenTheStandIsLeftAlone) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_DIR "/molvek.pdf"),
                            m_programDir + QStringLiteral("/molvek.pdf")));
    // An xdg-open first on the PATH notes any call.
    const QString bin = m_work.filePath(QStringLiteral("bin"));
    const QString called = m_work.filePath(QStringLiteral("xdg-open-called"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\ntouch '" + QFile::encodeName(called) + "'\n");
    opener.close();
    ASSERT_TRUE(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    QProcessEnvironment path;
    path.insert(QStringLiteral("PATH"), bin + u':' + m_x.environment().value(QStringLiteral("PATH")));
    startProgram({QStringLiteral("--kiosk"), QStringLiteral("--ruhe=5")}, {}, path);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(mainWindow().has_value()) << "no main window";
    // "pdf-info Molvekquell", the fourth control in the focus order.
    for (const char* k : {"Tab", "Tab", "Tab", "Return"})
        ASSERT_TRUE(m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(k)}));
    // The page in the middle of a dark ground that covers the menu.
    const auto documentShown = [&] {
        const QImage screen = m_x.screenshot();
        const QColor ground(48, 48, 48);
        return screen.pixelColor(20, kScreenHeight / 2) == ground &&
               screen.pixelColor(kScreenWidth / 2, kScreenHeight * 9 / 10) == Qt::white;
    };
    EXPECT_TRUE(poll(documentShown, 4000)) << "the document did not show inside the window";
    EXPECT_TRUE(poll([&] { return slideShown(m_x.screenshot()) == 0; }, 10000))
        << "the stand left alone did not play again";
    EXPECT_FALSE(documentShown());
    EXPECT_FALSE(QFileInfo::exists(called)) << "another program was asked to open the document";
}

// A session bus that stops answering after the start (its daemon stopped) costs the viewer nothing: F5
// starts the show, and "Ende" ends the program at once.
TEST_F(KioskEndToEnd, AStoppedBusCostsNothing) {
    if (busDaemon().isEmpty())
        GTEST_SKIP() << "not installed: dbus-daemon";
    const QString address = startSessionBus();
    ASSERT_FALSE(address.isEmpty()) << "no session bus";
    startProgram({}, address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(mainWindow().has_value()) << "no main window";
    ASSERT_TRUE(stopSessionBus());
    playThenEnd();
}

// A session bus that is silent from the start: the program is told of it and connects, but nothing ever
// answers.
enum class SilentBus {
    StoppedDaemon, // a dbus-daemon stopped before the program starts
    UnreadSocket,  // a socket whose owner never takes a connection, let alone reads it
};

const char* caseName(SilentBus bus) {
    return bus == SilentBus::StoppedDaemon ? "StoppedDaemon" : "UnreadSocket";
}

void PrintTo(SilentBus bus, std::ostream* os) {
    *os << caseName(bus);
}

class KioskOnASilentBus : public KioskEndToEnd, public ::testing::WithParamInterface<SilentBus> {
protected:
    QLocalServer m_unread;
};

// The window comes within seconds instead of after libdbus's 25 s for every call Qt makes at the start,
// the program says why it does without the bus, and the show and the end cost the viewer nothing.
TEST_P(KioskOnASilentBus, TheWindowComesAtOnceAndTheShowEndsAtOnce) {
    QString address;
    if (GetParam() == SilentBus::StoppedDaemon) {
        if (busDaemon().isEmpty())
            GTEST_SKIP() << "not installed: dbus-daemon";
        address = startSessionBus();
        ASSERT_FALSE(address.isEmpty()) << "no session bus";
        ASSERT_TRUE(stopSessionBus());
    } else {
        ASSERT_TRUE(m_unread.listen(m_work.filePath(QStringLiteral("bus")))) << str(m_unread.errorString());
        address = QStringLiteral("unix:path=") + m_unread.fullServerName();
    }
    startProgram({}, address);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(mainWindow().has_value()) << "no main window within 10 s";
    playThenEnd();
    EXPECT_TRUE(m_app.readAllStandardError().contains("antwortet nicht"))
        << "the program did not say that the bus does not answer";
}

INSTANTIATE_TEST_SUITE_P(Kiosk, KioskOnASilentBus,
                         ::testing::Values(SilentBus::StoppedDaemon, SilentBus::UnreadSocket),
                         [](const ::testing::TestParamInfo<SilentBus>& info) {
                             return std::string(caseName(info.param));
                         });

// The help, the version and a wrong folder are answered without any display (a stand reached over SSH).
TEST(StandCommandLine, AnswersWithoutADisplay) {
    const auto run = [](const QStringList& args, QByteArray* out, QByteArray* err) {
        QProcess program;
        program.setProcessEnvironment(desktopFreeEnvironment());
        program.start(QStringLiteral(MOLVEK_DEMO_EXE), args);
        EXPECT_TRUE(program.waitForFinished(10000));
        *out = program.readAllStandardOutput();
        *err = program.readAllStandardError();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    };
    QByteArray out, err;
    EXPECT_EQ(run({QStringLiteral("--help")}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("Aufruf: molvek_demo")) << out.toStdString();
    EXPECT_EQ(run({QStringLiteral("--version")}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith("molvek_demo 1.")) << out.toStdString();
    EXPECT_EQ(run({QStringLiteral("--gibtsnicht")}, &out, &err), 2);
    EXPECT_TRUE(err.contains("Unbekannte Option")) << err.toStdString();
    EXPECT_EQ(run({QStringLiteral("/gibt/es/nicht"), QStringLiteral("--kiosk")}, &out, &err), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(err).contains(QStringLiteral("ist nicht vorhanden")))
        << err.toStdString();
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
