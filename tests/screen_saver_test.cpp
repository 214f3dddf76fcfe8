#include "shell/screen_saver.h"
#include "support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#ifndef SCREENSAVER_STAND_IN
#error "SCREENSAVER_STAND_IN must name the stand-in screen saver service"
#endif

namespace {

// A private session bus with the stand-in screen saver on it; the program under test finds the bus
// through DBUS_SESSION_BUS_ADDRESS, as on a desktop.
class ScreenSaverBus : public ::testing::Test {
protected:
    void SetUp() override { startBus({}); }

    void startBus(const QStringList& serviceArgs) {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "not installed: dbus-daemon";
        m_bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                             QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForStarted(5000));
        ASSERT_TRUE(waitFor([this] { return m_bus.canReadLine(); }));
        m_address = QString::fromLocal8Bit(m_bus.readLine().trimmed());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_service.setProcessEnvironment(env);
        m_service.start(QStringLiteral(SCREENSAVER_STAND_IN), serviceArgs);
        ASSERT_TRUE(m_service.waitForStarted(5000));
        ASSERT_TRUE(waitFor([this] { return m_service.canReadLine(); }));
        ASSERT_EQ(m_service.readLine().trimmed(), "ready");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLocal8Bit());
    }

    void TearDown() override { stopBus(); }

    void stopBus() {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        for (QProcess* p : {&m_service, &m_bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Waits until the service has recorded `calls` calls in all, and returns them.
    QStringList calls(int count) {
        const auto read = [this] {
            while (m_service.canReadLine())
                m_calls << QString::fromLatin1(m_service.readLine().trimmed());
            return m_calls.size();
        };
        EXPECT_TRUE(waitFor([&] { return read() >= count; })) << m_calls.join(u',').toStdString();
        return m_calls;
    }

    QProcess m_bus;
    QProcess m_service;
    QString m_address;
    QStringList m_calls;
};

// Three slides, started from the menu.
void writeShow(ProgramFolder& folder) {
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    folder.writeScript(record("a.png", "12", "wahr", "Eins") + record("a.png", "12", "falsch", "Zwei"));
}

void start(MolvekDemo& w) {
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
}

} // namespace

TEST_F(ScreenSaverBus, InhibitedWhileSlidesAdvanceAndReleasedOnPauseEndCancelAndExit) {
    ProgramFolder folder;
    writeShow(folder);
    auto window = std::make_unique<LoadedWindow>(folder);
    MolvekDemo& w = **window;

    start(w);
    EXPECT_EQ(calls(1), QStringList{QStringLiteral("Inhibit 1")});
    LoadedWindow::click(w.Command5[1]); // pause
    calls(2);
    LoadedWindow::click(w.Command5[1]); // resume
    calls(3);
    LoadedWindow::click(w.Command5[3]); // forward while running: the timer stays on
    LoadedWindow::click(w.Command5[6]); // cancel
    calls(4);

    start(w);
    calls(5);
    for (int tick = 0; tick < 3; ++tick) // two slides: the third tick ends the show
        w.Timer1_Timer();
    ASSERT_FALSE(w.Frame2.visible());
    calls(6);

    start(w);
    calls(7);
    window.reset(); // the program ends
    EXPECT_EQ(calls(8), (QStringList{"Inhibit 1", "UnInhibit 1", "Inhibit 2", "UnInhibit 2", "Inhibit 3",
                                     "UnInhibit 3", "Inhibit 4", "UnInhibit 4"}));
}

// Small bridges serve the screen saver interface at /ScreenSaver only.
TEST_F(ScreenSaverBus, TheShortPathIsAskedToo) {
    stopBus();
    m_calls.clear();
    startBus({QStringLiteral("--path"), QStringLiteral("/ScreenSaver")});
    ProgramFolder folder;
    writeShow(folder);
    auto window = std::make_unique<LoadedWindow>(folder);
    start(**window);
    EXPECT_EQ(calls(1), QStringList{QStringLiteral("Inhibit 1")});
    window.reset();
    EXPECT_EQ(calls(2), (QStringList{"Inhibit 1", "UnInhibit 1"}));
}

// Where the desktop offers power management apart, the computer is kept from sleeping too.
TEST_F(ScreenSaverBus, PowerManagementIsAskedToo) {
    stopBus();
    m_calls.clear();
    startBus({QStringLiteral("--power")});
    ProgramFolder folder;
    writeShow(folder);
    auto window = std::make_unique<LoadedWindow>(folder);
    start(**window);
    EXPECT_EQ(calls(1), QStringList{QStringLiteral("PowerInhibit 1")});
    LoadedWindow::click((*window)->Command5[1]); // pause
    EXPECT_EQ(calls(2), (QStringList{"PowerInhibit 1", "PowerUnInhibit 1"}));
}

// A service that never answers costs the window nothing: clicks go on, and the end waits only briefly
// (where the bus's own limit would have held it 25 seconds).
TEST_F(ScreenSaverBus, ASilentServiceNeverHoldsTheWindow) {
    stopBus();
    m_calls.clear();
    startBus({QStringLiteral("--silent")});
    ProgramFolder folder;
    writeShow(folder);
    auto window = std::make_unique<LoadedWindow>(folder);
    MolvekDemo& w = **window;
    QElapsedTimer clock;
    clock.start();
    start(w);
    calls(1);
    LoadedWindow::click(w.Command5[1]); // pause
    LoadedWindow::click(w.Command5[1]); // resume
    LoadedWindow::click(w.Command5[6]); // cancel
    window.reset();
    EXPECT_LT(clock.elapsed(), 8000);
}

TEST(ScreenSaver, OnlyABusThatExistsIsUsed) {
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"autolaunch:", ""},
        {"unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
    };
    for (const auto& [value, address] : cases) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", value);
        EXPECT_EQ(ScreenSaverInhibitor::sessionBusAddress(), QString::fromLatin1(address)) << value;
    }
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(ScreenSaverInhibitor::sessionBusAddress(), QString());
    if (!saved.isNull())
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}
