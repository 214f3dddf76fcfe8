/*
 * Tests the command-line parser parseOptions: the options and their defaults, the German error
 * messages with exit status 2, the help and version texts, and --neu with --umbenennen. It also
 * tests checkFolder's check for a demonstration folder. The StandMode tests load a window and show
 * that autostart starts the show, that an endless show wraps around to slide 1, that after the
 * quiet time every state plays again, and that the kiosk keeps visitors in. The last tests cover
 * inOperatorOrder, findMonitor and monitorLines for monitors, and qtStartsOnWayland's reading of
 * three environment variables, which it restores afterwards.
 */
#include "shell/monitors.h"
#include "shell/options.h"
#include "shell/stand_mode.h"
#include "support.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Adds a program path as the first argument, as argv holds it, so that each case lists only the
// real arguments.
ParsedOptions parse(const QStringList& args) {
    return parseOptions(QStringList{QStringLiteral("/opt/molvek/molvek_demo")} + args);
}

} // namespace

TEST(Options, StandOptionsAndWhatKioskMeans) {
    // Expected options for each argument list. The defaulted trailing fields let short rows leave
    // ruhe, folder, monitor and checkScreen unset. The rows show that --kiosk alone implies
    // vollbild, endlos, an autostart of 30 and a ruhe of 60, while explicit values such as
    // --autostart=2 and --ruhe=7 take precedence.
    const struct {
        QStringList args;
        bool vollbild, endlos, kiosk, pruefen;
        std::optional<int> autostart;
        std::optional<int> ruhe = std::nullopt;
        QString folder = {};
        QString monitor = {};
        QSize checkScreen = {};
    } cases[] = {
        {{}, false, false, false, false, std::nullopt},
        {{"--vollbild"}, true, false, false, false, std::nullopt},
        {{"--endlos"}, false, true, false, false, std::nullopt},
        {{"--autostart"}, false, false, false, false, 30},
        {{"--autostart=5"}, false, false, false, false, 5},
        {{"--kiosk"}, true, true, true, false, 30, 60},
        {{"--kiosk", "--autostart=2", "--ruhe=7"}, true, true, true, false, 2, 7},
        {{"--ruhe", "90"}, false, false, false, false, std::nullopt, 90},
        {{"--pruefen"}, false, false, false, true, std::nullopt},
        {{"-vollbild", "--endlos"}, true, true, false, false, std::nullopt},
        {{"/srv/stand", "--kiosk"}, true, true, true, false, 30, 60, "/srv/stand"},
        {{"--pruefen", "meine-demo"}, false, false, false, true, std::nullopt, std::nullopt, "meine-demo"},
        {{"--kiosk", "--bildschirm=HDMI-1"}, true, true, true, false, 30, 60, {}, "HDMI-1"},
        {{"--bildschirm", "2"}, false, false, false, false, std::nullopt, std::nullopt, {}, "2"},
        // With the checker, the size of the screen to check for.
        {{"--pruefen", "--bildschirm=1920x1080"},
         false,
         false,
         false,
         true,
         std::nullopt,
         std::nullopt,
         {},
         {},
         {1920, 1080}},
        {{"--pruefen", "--bildschirm", "3840 × 2160"},
         false,
         false,
         false,
         true,
         std::nullopt,
         std::nullopt,
         {},
         {},
         {3840, 2160}},
        // Qt's own options are left to Qt.
        {{"-platform", "offscreen", "-style=fusion", "--reverse"}, false, false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        // The arguments joined by spaces name the failing case in each message.
        const std::string name = c.args.join(u' ').toStdString();
        // ASSERT, because after an error the parsed options say nothing and the field checks would
        // only add noise.
        ASSERT_EQ(parsed.outcome, ParsedOptions::Outcome::Run) << name << parsed.text.toStdString();
        EXPECT_EQ(parsed.options.vollbild, c.vollbild) << name;
        EXPECT_EQ(parsed.options.endlos, c.endlos) << name;
        EXPECT_EQ(parsed.options.kiosk, c.kiosk) << name;
        EXPECT_EQ(parsed.options.pruefen, c.pruefen) << name;
        EXPECT_EQ(parsed.options.autostartSeconds, c.autostart) << name;
        EXPECT_EQ(parsed.options.ruheSeconds, c.ruhe) << name;
        EXPECT_EQ(parsed.options.folder, c.folder) << name;
        EXPECT_EQ(parsed.options.monitor, c.monitor) << name;
        EXPECT_EQ(parsed.options.checkScreen, c.checkScreen) << name;
    }
}

TEST(Options, BadInputGetsAGermanMessageAndStatusTwo) {
    // Each bad argument list is paired with a fragment its message must contain. The cases cover
    // unknown options, zero or non-numeric waits, a value given to a flag, a second positional
    // argument, a --bildschirm value that is not a screen size under --pruefen, and options that
    // cannot be combined with --neu.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--fullscreen"}, "Unbekannte Option „--fullscreen“"},
        {{"-x"}, "Unbekannte Option „-x“"},
        {{"--autostart=0"}, "Ungültige Wartezeit „0“"},
        {{"--autostart=zehn"}, "Ungültige Wartezeit „zehn“"},
        {{"--endlos=ja"}, "„--endlos“ nimmt keinen Wert an"},
        {{"--ruhe=0"}, "Ungültige Wartezeit „0“ für --ruhe"},
        {{"--ruhe"}, "--ruhe"},
        {{"eins", "zwei"}, "Unerwartetes Argument „zwei“"},
        {{"--bildschirm="}, "„--bildschirm“ braucht eine Nummer oder einen Namen"},
        {{"--pruefen", "--bildschirm=2"},
         "Mit --pruefen erwartet „--bildschirm“ die Größe eines Bildschirms"},
        {{"--pruefen", "--bildschirm=0x1080"}, "nicht „0x1080“"},
        {{"--neu"}, "„--neu“ braucht einen Ordner"},
        {{"--umbenennen", "d"}, "„--umbenennen“ gilt nur zusammen mit --neu"},
        {{"--neu", "d", "--pruefen"}, "„--pruefen“ gehört nicht dazu"},
        {{"--neu", "--kiosk", "d"}, "„--kiosk“ gehört nicht dazu"},
    };
    for (const auto& [args, message] : cases) {
        const ParsedOptions parsed = parse(args);
        // Every error gives the Error outcome, exit status 2 and a message that starts with the
        // program name.
        EXPECT_EQ(parsed.outcome, ParsedOptions::Outcome::Error) << message;
        EXPECT_EQ(parsed.exitStatus(), 2);
        EXPECT_TRUE(parsed.text.startsWith(QStringLiteral("molvek_demo: "))) << parsed.text.toStdString();
        EXPECT_TRUE(parsed.text.contains(QString::fromUtf8(message))) << parsed.text.toStdString();
    }
}

TEST(Options, HelpIsGermanAndNamesEveryOption) {
    const ParsedOptions parsed = parse({QStringLiteral("--help")});
    EXPECT_EQ(parsed.outcome, ParsedOptions::Outcome::Help);
    EXPECT_EQ(parsed.exitStatus(), 0);
    EXPECT_TRUE(parsed.text.startsWith(QStringLiteral("Aufruf: molvek_demo [Optionen]")));
    // Every option of the program must appear in the help, written in the form shown here.
    for (const char* option :
         {"--vollbild", "--endlos", "--autostart[=SEKUNDEN]", "--ruhe=SEKUNDEN", "--kiosk",
          "--bildschirm=N|NAME", "--pruefen", "--bogen=DATEI.pdf", "--neu ORDNER", "--umbenennen", "ORDNER"})
        EXPECT_TRUE(parsed.text.contains(QString::fromLatin1(option))) << option;
    // Qt's own options such as -platform must not be listed in the help.
    EXPECT_FALSE(parsed.text.contains(QStringLiteral("platform"))) << "Qt's options are Qt's to tell";
    EXPECT_TRUE(parsed.text.contains(QStringLiteral("Strg+Alt+Ende zwei Sekunden")))
        << "the operator's way out";

    // --version gives its own outcome, with a text that starts with the program name and a major
    // version of 1.
    const ParsedOptions version = parse({QStringLiteral("--version")});
    EXPECT_EQ(version.outcome, ParsedOptions::Outcome::Version);
    EXPECT_TRUE(version.text.startsWith(QStringLiteral("molvek_demo 1."))) << version.text.toStdString();
}

TEST(Options, NeuTakesTheFolderItWritesInto) {
    // --umbenennen between --neu and the folder does not take the folder as its value; the
    // following positional argument is still the folder.
    const ParsedOptions parsed = parse({"--neu", "--umbenennen", "meine-demo"});
    ASSERT_EQ(parsed.outcome, ParsedOptions::Outcome::Run) << parsed.text.toStdString();
    EXPECT_TRUE(parsed.options.neu);
    EXPECT_TRUE(parsed.options.umbenennen);
    EXPECT_EQ(parsed.options.folder, QStringLiteral("meine-demo"));
}

TEST(Options, ADemonstrationFolderMustHoldAScript) {
    ProgramFolder folder;
    // A folder without molvek.dmo is reported as having no demo script.
    EXPECT_TRUE(checkFolder(folder.path()).problem.contains(QStringLiteral("kein Demo-Skript „molvek.dmo“")));
    folder.writeScript(record("a.png", "12", "", "a"));
    // Once a script exists, there is no problem and the returned path is absolute.
    const CheckedFolder checked = checkFolder(folder.path());
    EXPECT_EQ(checked.problem, QString());
    EXPECT_TRUE(QFileInfo(checked.path).isAbsolute());
    // A path that does not exist gets its own message.
    EXPECT_TRUE(checkFolder(folder.path() + QStringLiteral("fehlt"))
                    .problem.contains(QStringLiteral("ist nicht vorhanden")));
}

TEST(StandMode, AutostartStartsTheDemonstrationAndTheEndlessShowComesBackToSlideOne) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    // Two slides using the same picture, so the test can tell them apart by caption.
    folder.writeScript(record("a.png", "12", "wahr", "Eins") + record("a.png", "12", "falsch", "Zwei"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    Options options;
    options.endlos = true;
    options.autostartSeconds = 1;
    StandMode stand(w, options);
    // With autostart at one second, the show must begin without any click; waitFor bounds the
    // wait.
    ASSERT_TRUE(waitFor([&] { return w.Frame2.visible(); })) << "the show did not start by itself";
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_TRUE(w.Timer1.enabled());
    w.Timer1_Timer();
    EXPECT_EQ(w.showModel().slidenr(), 2);
    // Because endlos is set, stepping past the last slide returns to slide 1 instead of ending the
    // show, and the timer keeps running.
    w.Timer1_Timer();
    EXPECT_EQ(w.showModel().slidenr(), 1) << "after the last slide the show starts again";
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Eins"));
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_TRUE(w.Timer1.enabled());
    // Cancelling still returns to the menu.
    QTest::keyClick(w.window(), Qt::Key_Escape);
    EXPECT_FALSE(w.Frame2.visible());
}

// Left alone, a stand returns to a playing show at the start pace, from the menu too.
TEST(StandMode, AfterTheQuietTimeEveryStatePlaysAgain) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    folder.writeScript(record("a.png", "12", "", "Eins") + record("a.png", "12", "", "Zwei") +
                       record("a.png", "12", "", "Drei"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    Options options;
    // Only ruhe is set, and at one second. The first wait shows that the quiet time also starts
    // the show from the menu.
    options.ruheSeconds = 1;
    StandMode stand(w, options);
    ASSERT_TRUE(waitFor([&] { return w.showModel().running(); })) << "the menu did not start the show";
    const struct {
        const char* what;
        Qt::Key key;
        int times;
    } visits[] = {{"paused", Qt::Key_B, 1},
                  {"stepped back", Qt::Key_Left, 1},
                  {"faster", Qt::Key_Plus, 4},
                  {"slower and paused", Qt::Key_Minus, 2}};
    // Each visit leaves the show in a different state by pressing its key the given number of
    // times.
    for (const auto& visit : visits) {
        for (int i = 0; i < visit.times; ++i)
            QTest::keyClick(w.window(), visit.key);
        // After two presses of minus, Space also pauses the show, giving the "slower and paused"
        // state.
        if (visit.key == Qt::Key_Minus)
            QTest::keyClick(w.window(), Qt::Key_Space);
        // Within 3000 ms the stand must return to a playing show: timer enabled at a 10000 ms
        // interval and Command5[1] captioned STOP, whatever the visit changed.
        EXPECT_TRUE(waitFor(
            [&] {
                return w.Timer1.enabled() && w.Timer1.interval() == 10000 &&
                       w.Command5[1].caption() == u"STOP";
            },
            3000))
            << visit.what;
        // Command5[4] and Command5[5] must also be visible again after each visit.
        EXPECT_TRUE(w.Command5[4].visible() && w.Command5[5].visible()) << visit.what;
    }
}

// In the kiosk visitors cannot leave: "Ende", the window manager's close and F11 change nothing.
TEST(StandMode, TheKioskKeepsVisitorsIn) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    folder.writeScript(record("a.png", "12", "", "Eins"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    Options options;
    options.kiosk = options.vollbild = true;
    StandMode stand(w, options);
    ASSERT_TRUE(w.fullScreen());
    // Clicking Command1[8] must not end the program; window.ends counts such endings.
    LoadedWindow::click(w.Command1[8]);
    EXPECT_EQ(window.ends, 0);
    QCloseEvent close;
    // The close event is sent directly to the window, and F11 is pressed, after which the window
    // must still be visible and full screen.
    QCoreApplication::sendEvent(w.window(), &close); // as the window manager's close arrives
    QTest::keyClick(w.window(), Qt::Key_F11);
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_TRUE(w.fullScreen());
}

// Monitors are counted as an operator sees them, left to right, then top to bottom, and named by number or
// by output name.
TEST(Monitors, CountedLeftToRightThenTopToBottomAndFoundByNumberOrName) {
    // A laptop below and left of a television, and a portrait monitor above the laptop's right half.
    const std::vector<Monitor> monitors =
        inOperatorOrder({{QStringLiteral("HDMI-1"), {1920, 0, 1920, 1080}, true},
                         {QStringLiteral("eDP-1"), {0, 312, 1920, 1080}},
                         {QStringLiteral("DP-2"), {0, -1920, 1080, 1920}}});
    // The order goes by x, then by y. DP-2 at (0, -1920) and eDP-1 at (0, 312) share x 0, so DP-2,
    // being higher, comes first; HDMI-1 at x 1920 comes last.
    ASSERT_EQ(monitors.size(), 3U);
    EXPECT_EQ(monitors[0].name, QStringLiteral("DP-2"));
    EXPECT_EQ(monitors[1].name, QStringLiteral("eDP-1"));
    EXPECT_EQ(monitors[2].name, QStringLiteral("HDMI-1"));
    // findMonitor takes a 1-based number, ignoring surrounding spaces, or a whole output name in
    // any case. Zero, numbers past the count, negative numbers, a partial name and an empty value
    // give no monitor.
    const struct {
        const char* value;
        std::optional<std::size_t> index;
    } cases[] = {{"1", 0},
                 {"3", 2},
                 {" 2 ", 1},
                 {"0", std::nullopt},
                 {"4", std::nullopt},
                 {"-1", std::nullopt},
                 {"hdmi-1", 2},
                 {"eDP-1", 1},
                 {"HDMI", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(findMonitor(QString::fromLatin1(c.value), monitors), c.index) << c.value;
    // One line per monitor in operator order, with size, position and the primary monitor marked;
    // HDMI-1's third field marks it as primary.
    EXPECT_EQ(monitorLines(monitors),
              QStringLiteral("  1: DP-2, 1080 × 1920 bei 0, -1920\n"
                             "  2: eDP-1, 1920 × 1080 bei 0, 312\n"
                             "  3: HDMI-1, 1920 × 1080 bei 1920, 0 (Hauptbildschirm)\n"));
}

// The help names the monitors of the display Qt will start on: Wayland where QT_QPA_PLATFORM asks for it,
// or, unless it asks for another, where a compositor is named or the session is a Wayland one.
TEST(Monitors, TheHelpAsksTheWindowSystemQtWillStartOn) {
    const char* const names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};
    // Remembers for each variable whether it was set and its value, so the loop at the end can
    // restore the environment for later tests.
    std::vector<std::optional<QByteArray>> saved;
    for (const char* name : names)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    // Values for QT_QPA_PLATFORM, WAYLAND_DISPLAY and XDG_SESSION_TYPE; an empty string means
    // unset. The rows show that a platform starting with "wayland" wins even in an x11 session,
    // and that xcb wins over both Wayland hints.
    const struct {
        const char* values[3];
        bool wayland;
    } cases[] = {
        {{"", "", ""}, false},
        {{"", "", "x11"}, false},
        {{"", "wayland-0", ""}, true},
        {{"", "", "wayland"}, true},
        {{"wayland", "", "x11"}, true},
        {{"wayland-egl", "", ""}, true},
        {{"xcb", "wayland-0", "wayland"}, false},
    };
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // Each variable is set or unset anew for every case, so no value leaks from one row
            // into the next.
            if (*c.values[i])
                qputenv(names[i], c.values[i]);
            else
                qunsetenv(names[i]);
        }
        EXPECT_EQ(qtStartsOnWayland(), c.wayland)
            << c.values[0] << " | " << c.values[1] << " | " << c.values[2];
    }
    // Puts back each variable's saved value, or unsets it if it was unset before.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}
