#include "shell/options.h"
#include "shell/stand_mode.h"
#include "support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

ParsedOptions parse(const QStringList& args) {
    return parseOptions(QStringList{QStringLiteral("/opt/molvek/molvek_demo")} + args);
}

} // namespace

TEST(Options, StandOptionsAndWhatKioskMeans) {
    const struct {
        QStringList args;
        bool vollbild, endlos, kiosk, pruefen;
        std::optional<int> autostart;
    } cases[] = {
        {{}, false, false, false, false, std::nullopt},
        {{"--vollbild"}, true, false, false, false, std::nullopt},
        {{"--endlos"}, false, true, false, false, std::nullopt},
        {{"--autostart"}, false, false, false, false, 30},
        {{"--autostart=5"}, false, false, false, false, 5},
        {{"--kiosk"}, true, true, true, false, 30},
        {{"--kiosk", "--autostart=2"}, true, true, true, false, 2},
        {{"--pruefen"}, false, false, false, true, std::nullopt},
        {{"-vollbild", "--endlos"}, true, true, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        const std::string name = c.args.join(u' ').toStdString();
        ASSERT_EQ(parsed.outcome, ParsedOptions::Outcome::Run) << name << parsed.text.toStdString();
        EXPECT_EQ(parsed.options.vollbild, c.vollbild) << name;
        EXPECT_EQ(parsed.options.endlos, c.endlos) << name;
        EXPECT_EQ(parsed.options.kiosk, c.kiosk) << name;
        EXPECT_EQ(parsed.options.pruefen, c.pruefen) << name;
        EXPECT_EQ(parsed.options.autostartSeconds, c.autostart) << name;
    }
}

TEST(Options, BadInputGetsAGermanMessageAndStatusTwo) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--fullscreen"}, "Unbekannte Option „--fullscreen“"},
        {{"-x"}, "Unbekannte Option „-x“"},
        {{"--autostart=0"}, "Ungültige Wartezeit „0“"},
        {{"--autostart=zehn"}, "Ungültige Wartezeit „zehn“"},
        {{"--endlos=ja"}, "„--endlos“ nimmt keinen Wert an"},
        {{"molvek.dmo"}, "Unerwartetes Argument „molvek.dmo“"},
    };
    for (const auto& [args, message] : cases) {
        const ParsedOptions parsed = parse(args);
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
    for (const char* option : {"--vollbild", "--endlos", "--autostart[=SEKUNDEN]", "--kiosk", "--pruefen"})
        EXPECT_TRUE(parsed.text.contains(QString::fromLatin1(option))) << option;
}

TEST(StandMode, AutostartStartsTheDemonstrationAndTheEndlessShowComesBackToSlideOne) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    folder.writeScript(record("a.png", "12", "wahr", "Eins") + record("a.png", "12", "falsch", "Zwei"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    Options options;
    options.endlos = true;
    options.autostartSeconds = 1;
    StandMode stand(w, options);
    ASSERT_TRUE(waitFor([&] { return w.Frame2.visible(); })) << "the show did not start by itself";
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_TRUE(w.Timer1.enabled());
    w.Timer1_Timer();
    EXPECT_EQ(w.showModel().slidenr(), 2);
    w.Timer1_Timer();
    EXPECT_EQ(w.showModel().slidenr(), 1) << "after the last slide the show starts again";
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Eins"));
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_TRUE(w.Timer1.enabled());
    // Cancelling still returns to the menu.
    QTest::keyClick(w.window(), Qt::Key_Escape);
    EXPECT_FALSE(w.Frame2.visible());
}
