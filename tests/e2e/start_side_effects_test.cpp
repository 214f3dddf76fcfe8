// The built program's side effects outside its window: it starts no D-Bus session bus of its own, leaves no
// runtime folder behind, and the script checker (--pruefen) runs without a display and reports the bundled
// demonstration.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "x_session.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif

namespace {

std::string str(const QString& s) {
    return s.toStdString();
}

// Processes of a D-Bus session bus started for the given home folder (it stands in their environment).
QList<qint64> sessionBusProcesses(const QString& home) {
    QList<qint64> found;
    for (const qint64 pid : processesWithHome(home)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        const QByteArray name = comm.open(QIODevice::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
        if (name == "dbus-daemon" || name == "dbus-launch")
            found << pid;
    }
    return found;
}

// The program on a private X session, whose environment names no session bus and whose runtime folder
// holds none, with a home of the test's own, by which a bus started for it would be found.
class StartSideEffects : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = XSession::missingTools({QStringLiteral("xdotool")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_x.start(QSize(1280, 1024))) << "Xvfb did not start";
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << m_x.report();
        for (qint64 pid : sessionBusProcesses(m_home.path()))
            QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = m_x.environment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        return env;
    }

    // Starts the program, waits for its window, in which Qt's connections to the desktop (accessibility,
    // theme) and its runtime folder are made, and ends it.
    void showWindowThenEnd(const QProcessEnvironment& env) {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(MOLVEK_DEMO_EXE), {});
        ASSERT_TRUE(app.waitForStarted(10000));
        EXPECT_TRUE(
            poll([&] { return !m_x.visibleWindows(QStringLiteral("^Molvekquell- Demo")).isEmpty(); }, 10000))
            << "no window; the program wrote: " << app.readAllStandardError().toStdString();
        endProcess(app);
    }

    QTemporaryDir m_home;
    XSession m_x;
};

TEST_F(StartSideEffects, WithoutASessionBusAddressNoBusIsStartedAndNothingWritten) {
    ASSERT_FALSE(environment().contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));
    showWindowThenEnd(environment());

    EXPECT_TRUE(sessionBusProcesses(m_home.path()).isEmpty()) << "a session bus was started";
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + QStringLiteral("/.dbus"))) << "~/.dbus was written";
}

// Without a runtime folder named by a login, Qt makes one of its own in the temporary folder: none is left
// there.
TEST_F(StartSideEffects, WithoutARuntimeFolderNothingIsLeftInTheTemporaryFolder) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temp.path());
    showWindowThenEnd(env);

    const QStringList left =
        QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << "left in the temporary folder: " << str(left.join(QStringLiteral(", ")));
}

TEST(ScriptChecker, ChecksTheBundledDemonstrationWithoutADisplay) {
    QProcess app;
    // No display of any kind, and Qt not told of one.
    app.setProcessEnvironment(desktopFreeEnvironment());
    app.start(QStringLiteral(MOLVEK_DEMO_EXE), {QStringLiteral("--pruefen")});
    ASSERT_TRUE(app.waitForFinished(30000));
    const QString out = QString::fromUtf8(app.readAllStandardOutput());
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0) << str(out) << app.readAllStandardError().toStdString();
    EXPECT_EQ(out.count(QStringLiteral(", Eintrag ")), 18) << str(out);
    EXPECT_TRUE(out.contains(QStringLiteral("18 Bilder darstellbar, 0 nicht darstellbar"))) << str(out);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
