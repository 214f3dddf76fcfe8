// The built program heard through a screen reader, as a blind visitor meets it: Orca with its default
// settings on a private X session (Xvfb, openbox), with a session bus and an accessibility bus of the test's
// own and no speech server. Orca's debug log records every utterance before it goes to speech; it is
// written to a terminal (util-linux's script), where Python writes it line by line, so each utterance can
// be awaited as it comes. The program is driven by keys only (xdotool), from its own program folder with
// a demonstration of three slides.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "x_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>

#ifndef MOLVEK_DEMO_EXE
#error "MOLVEK_DEMO_EXE must name the built program"
#endif

namespace {

std::string str(const QString& s) {
    return s.toStdString();
}

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

const QStringList kCaptions = {QStringLiteral("Folie 1: Messreihe Anlauf"),
                               QStringLiteral("Folie 2: Modell und Ausgleich"),
                               QStringLiteral("Folie 3: Bericht als PDF")};

// The notice as the program writes it, read as two sentences.
const QRegularExpression kNotice(
    QStringLiteral("^Die Vorführung des gewählten Moduls beträgt ca\\. \\d+ Minuten\\. Sie können die DEMO "
                   "jederzeit anhalten - langsamer oder schneller laufen lassen\\. "));

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = XSession::missingTools(
            {QStringLiteral("xdotool"), QStringLiteral("openbox"), QStringLiteral("orca"),
             QStringLiteral("dbus-daemon"), QStringLiteral("script")});
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << str(missing.join(QStringLiteral(", ")));
        if (!QFileInfo(kBusLauncher).isExecutable())
            GTEST_SKIP() << "not installed: " << str(kBusLauncher) << " (at-spi2-core)";

        ASSERT_TRUE(m_work.isValid());
        makeProgramFolder();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(m_x.start(QSize(1280, 1024))) << "no Xvfb could be started";
        ASSERT_TRUE(m_x.startWindowManager()) << "openbox did not come up";
        startSessionBus();
        ASSERT_FALSE(HasFatalFailure());
        startOrca();
    }

    void TearDown() override {
        endProcess(m_app);
        endProcess(m_orca);
        endProcess(m_bus);
        // What the buses started on their own (the accessibility bus and its registry, dconf).
        for (const qint64 pid : processesWithHome(m_home))
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        poll([&] { return processesWithHome(m_home).isEmpty(); }, 5000);
        for (const qint64 pid : processesWithHome(m_home))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        if (HasFailure()) {
            std::cerr << m_x.report() << "--- heard ---\n"
                      << str(heard().join(u'\n')) << "\n--- program stderr ---\n"
                      << m_app.readAllStandardError().toStdString() << "\nOrca's debug log: " << str(m_log)
                      << "\n";
            m_work.setAutoRemove(false);
        }
    }

    void makeProgramFolder() {
        QDir root(m_work.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("program/movapics")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("home")));
        m_programDir = QFileInfo(root.filePath(QStringLiteral("program"))).canonicalFilePath();
        m_home = QFileInfo(root.filePath(QStringLiteral("home"))).canonicalFilePath();
        m_log = root.filePath(QStringLiteral("orca-debug.log"));
        const QString exe = m_programDir + QStringLiteral("/molvek_demo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOLVEK_DEMO_EXE), exe));
        ASSERT_TRUE(QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner));
        QByteArray script;
        for (int i = 0; i < kCaptions.size(); ++i) {
            const QString name = QStringLiteral("folie%1.png").arg(i + 1);
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 120, 255, 255));
            ASSERT_TRUE(picture.save(m_programDir + QStringLiteral("/movapics/") + name));
            script += QStringLiteral("%1,0,0,12,wahr,0,0,0,0,\"%2\"\r\n").arg(name, kCaptions[i]).toUtf8();
        }
        QFile file(m_programDir + QStringLiteral("/molvek.dmo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
    }

    // The X session's environment with a home of the test's own (Orca keeps its settings there, and the
    // processes started for the test are found by it) and the session bus once it runs.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = m_x.environment();
        env.insert(QStringLiteral("HOME"), m_home);
        if (!m_busAddress.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        return env;
    }

    // A session bus, which starts the accessibility bus (at-spi-bus-launcher) when Orca asks for it.
    void startSessionBus() {
        m_bus.setProcessEnvironment(environment());
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForStarted(5000));
        ASSERT_TRUE(poll(
            [&] {
                m_bus.waitForReadyRead(100);
                return m_bus.canReadLine();
            },
            10000))
            << "the session bus did not tell its address";
        m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    }

    void startOrca() {
        QProcessEnvironment env = environment();
        // No speech server: a socket that does not exist, which also keeps Orca from starting one.
        env.insert(QStringLiteral("SPEECHD_ADDRESS"),
                   QStringLiteral("unix_socket:") + m_work.filePath(QStringLiteral("no-speech-server")));
        m_orca.setProcessEnvironment(env);
        m_orca.setStandardOutputFile(QProcess::nullDevice());
        m_orca.setStandardErrorFile(QProcess::nullDevice());
        m_orca.start(QStringLiteral("script"),
                     {QStringLiteral("--quiet"), QStringLiteral("--flush"), QStringLiteral("--command"),
                      QStringLiteral("orca --debug-file=/dev/tty --user-prefs '%1'")
                          .arg(m_work.filePath(QStringLiteral("orca-settings"))),
                      m_log});
        ASSERT_TRUE(m_orca.waitForStarted(5000));
        ASSERT_GE(waitToHear(QStringLiteral("Screen reader on."), 30000), 0) << "Orca did not start";
    }

    void startProgram() {
        m_app.setProcessEnvironment(environment());
        m_app.start(m_programDir + QStringLiteral("/molvek_demo"), {});
        ASSERT_TRUE(m_app.waitForStarted(10000));
    }

    // Every utterance so far, its runs of white space read as one space.
    QStringList heard() const {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The terminal ends lines with a carriage return as well.
        const QString log = QString::fromUtf8(file.readAll()).remove(u'\r');
        static const QRegularExpression utterance(
            QStringLiteral("SPEECH OUTPUT: '(.*?)'(?: voice=\\w+)? ?\\{"),
            QRegularExpression::DotMatchesEverythingOption);
        QStringList said;
        for (auto it = utterance.globalMatch(log); it.hasNext();)
            said << it.next().captured(1).simplified();
        return said;
    }

    // Awaits an utterance after the first `from` that starts with `start`; its index, or -1.
    int waitToHear(const QString& start, int boundMs = 20000, int from = 0) const {
        int at = -1;
        poll(
            [&] {
                const QStringList said = heard();
                for (int i = from; i < said.size() && at < 0; ++i)
                    if (said[i].startsWith(start))
                        at = i;
                return at >= 0;
            },
            boundMs);
        return at;
    }

    bool key(const QString& name) {
        return m_x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
    }

    // Presses a key and awaits what it makes Orca say after utterance `after`; its index, or -1.
    int pressToHear(const QString& name, const QString& start, int after, int boundMs = 20000) {
        return key(name) ? waitToHear(start, boundMs, after + 1) : -1;
    }

    QTemporaryDir m_work{QDir::tempPath() + QStringLiteral("/molvek_orca-XXXXXX")};
    QString m_programDir, m_home, m_log, m_busAddress;
    XSession m_x;
    QProcess m_bus, m_orca, m_app;
};

// How many of `said` contain `text`.
int count(const QStringList& said, const QString& text) {
    return static_cast<int>(
        std::count_if(said.begin(), said.end(), [&](const QString& s) { return s.contains(text); }));
}

TEST_F(ScreenReader, SpeaksTheNoticeEveryCaptionPauseAndResumeAndReadsTheInfoWindowAsADialog) {
    startProgram();
    ASSERT_FALSE(HasFatalFailure());
    const QString menuButton = QStringLiteral("Demo - Molvekquell push button");
    int at = waitToHear(menuButton, 30000);
    ASSERT_GE(at, 0) << "the menu's first button was not read";

    // --- The start prompt: the running-time notice, then the button that has the focus. ---
    const int prompt = pressToHear(QStringLiteral("Return"), QStringLiteral("Die Vorführung"), at);
    ASSERT_GE(prompt, 0) << "the running-time notice was not read";
    const QString notice = heard()[prompt];
    EXPECT_TRUE(kNotice.match(notice).hasMatch()) << str(notice);
    EXPECT_TRUE(notice.endsWith(QStringLiteral("starten push button."))) << str(notice);

    // --- A timed show of three slides, at 2 s a slide: each caption once, in order, as it comes. ---
    const int first = pressToHear(QStringLiteral("Return"), kCaptions[0], prompt);
    ASSERT_GE(first, 0) << "the first slide's caption was not read";
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(key(QStringLiteral("plus")));
    const int end = waitToHear(menuButton, 40000, first + 1);
    ASSERT_GE(end, 0) << "the show did not return to the menu";
    {
        const QStringList show = heard().mid(prompt + 1, end - prompt - 1);
        long last = -1;
        for (const QString& caption : kCaptions) {
            EXPECT_EQ(count(show, caption), 1) << str(caption);
            const long index = std::find_if(show.begin(), show.end(),
                                            [&](const QString& s) { return s.contains(caption); }) -
                               show.begin();
            EXPECT_GT(index, last) << str(caption) << " out of order";
            last = index;
        }
        // The focus went from "starten" straight to the playback bar.
        EXPECT_EQ(count(show, QStringLiteral("STOP push button")), 1);
        EXPECT_EQ(count(show, QStringLiteral("abbrechen push button")), 0);
        EXPECT_EQ(count(show, QStringLiteral("pdf-info")), 0);
    }

    // --- Pause and resume, by Space: the new state, once each; resuming shows the next slide at once. ---
    at = pressToHear(QStringLiteral("Return"), QStringLiteral("Die Vorführung"), end);
    ASSERT_GE(at, 0);
    at = pressToHear(QStringLiteral("Return"), kCaptions[0], at);
    ASSERT_GE(at, 0);
    const int paused = pressToHear(QStringLiteral("space"), QStringLiteral("angehalten"), at);
    ASSERT_GE(paused, 0) << "the pause was not told";
    const int resumed = pressToHear(QStringLiteral("space"), QStringLiteral("läuft weiter"), paused);
    ASSERT_GE(resumed, 0) << "the resume was not told";
    EXPECT_TRUE(heard()[resumed].contains(kCaptions[1])) << str(heard()[resumed]);
    at = pressToHear(QStringLiteral("Escape"), menuButton, resumed);
    ASSERT_GE(at, 0);
    {
        const QStringList show = heard().mid(paused, at - paused);
        EXPECT_EQ(count(show, QStringLiteral("angehalten")), 1);
        EXPECT_EQ(count(show, QStringLiteral("läuft weiter")), 1);
    }

    // --- "Bezug": a dialog with its title and its text, then its focused back link, a button. ---
    at = pressToHear(QStringLiteral("Tab"), QStringLiteral("Bezug push button"), at);
    ASSERT_GE(at, 0);
    const int dialog =
        pressToHear(QStringLiteral("Return"), QStringLiteral("Molvekquell- Demo halvorn-office dialog"), at);
    ASSERT_GE(dialog, 0) << "the info window was not read as a dialog";
    EXPECT_TRUE(heard()[dialog].contains(QStringLiteral("Am Lindenhang 12"))) << str(heard()[dialog]);
    EXPECT_GE(waitToHear(QStringLiteral("<< zurück push button"), 20000, dialog + 1), 0)
        << "the back link was not read as a focused button";
    EXPECT_GE(pressToHear(QStringLiteral("Return"), QStringLiteral("Molvekquell- Demo halvorn-office frame"),
                          dialog),
              0)
        << "the main window did not come back";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
