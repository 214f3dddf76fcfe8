// The built program's side effects outside its window: it starts no D-Bus session bus of its own, and the
// script checker (--pruefen) runs without a display and reports the bundled demonstration.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "x11.h"

#include <gtest/gtest.h>

#include <functional>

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
    const QByteArray mark = "HOME=" + home.toLocal8Bit();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        const QByteArray name = comm.readAll().trimmed();
        if (name != "dbus-daemon" && name != "dbus-launch")
            continue;
        if (environ.readAll().split('\0').contains(mark))
            found << pid;
    }
    return found;
}

// The program on a private Xvfb with no session bus address, a home and runtime folder of the test's own.
class StartSideEffects : public ::testing::Test {
protected:
    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || m_xdotool.isEmpty())
            GTEST_SKIP() << "not installed: Xvfb or xdotool";
        ASSERT_TRUE(m_home.isValid() && m_runtime.isValid());
        m_display = startXvfb(m_xserver, xvfb, QSize(1280, 1024));
        ASSERT_FALSE(m_display.isEmpty()) << "Xvfb did not start";
    }

    void TearDown() override {
        if (HasFailure())
            std::cerr << serverReport(m_xserver, m_display);
        for (qint64 pid : sessionBusProcesses(m_home.path()))
            QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
        if (m_xserver.state() != QProcess::NotRunning) {
            m_xserver.terminate();
            m_xserver.waitForFinished(5000);
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    bool windowShown() {
        QProcess search;
        search.setProcessEnvironment(environment());
        search.start(m_xdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Molvekquell- Demo")});
        return search.waitForFinished(5000) && search.exitCode() == 0 &&
               !search.readAllStandardOutput().isEmpty();
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    QProcess m_xserver;
    QString m_xdotool;
    QString m_display;
};

TEST_F(StartSideEffects, WithoutASessionBusAddressNoBusIsStartedAndNothingWritten) {
    QProcess app;
    app.setProcessEnvironment(environment());
    app.start(QStringLiteral(MOLVEK_DEMO_EXE), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    // Qt's connections to the desktop (accessibility, theme) are made while the window comes up.
    EXPECT_TRUE(poll([&] { return windowShown(); }, 10000))
        << "no window; the program wrote: " << app.readAllStandardError().toStdString();
    app.terminate();
    if (!app.waitForFinished(10000)) {
        app.kill();
        app.waitForFinished(5000);
    }

    EXPECT_TRUE(sessionBusProcesses(m_home.path()).isEmpty()) << "a session bus was started";
    EXPECT_FALSE(QFileInfo::exists(m_home.path() + QStringLiteral("/.dbus"))) << "~/.dbus was written";
}

TEST(ScriptChecker, ChecksTheBundledDemonstrationWithoutADisplay) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    app.setProcessEnvironment(env);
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
