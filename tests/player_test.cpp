#include "support.h"

#include "artwork/artwork.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

struct Placement {
    int left, top, width, height;
    bool operator==(const Placement&) const = default;
};

Placement placement(const forms::Control& c) {
    return {c.left(), c.top(), c.width(), c.height()};
}

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << p.left << "," << p.top << " " << p.width << "x" << p.height;
}

// Three slides: a small red picture, a large green one that is scaled, a small blue one.
class Player : public ::testing::Test {
protected:
    Player() {
        folder.writePicture(QStringLiteral("rot.png"), 640, 480, Qt::red);
        folder.writePicture(QStringLiteral("gruen.jpg"), 1024, 768, Qt::green, "JPG");
        folder.writePicture(QStringLiteral("blau.bmp"), 100, 100, Qt::blue, "BMP");
        folder.writeScript(record("rot.png", "12", "wahr", "Erstes Bild") +
                           record("gruen.jpg", "10.5", "falsch", "  Zweites, mit Leerzeichen") +
                           record("blau.bmp", "", "WAHR ", "Drittes"));
    }

    // Loads the script and starts the show as the viewer does.
    void start(LoadedWindow& window) {
        LoadedWindow::click(window->Command1[0]);
        LoadedWindow::click(window->Command2[1]);
    }

    QColor slideColour(LoadedWindow& window) {
        const forms::Image& image = window->Image6;
        return pixelAt(window.grab(), image.left() + image.width() / 2,
                       400 + image.top() + image.height() / 2);
    }

    ProgramFolder folder;
};

} // namespace

TEST_F(Player, ShowsEachSlideFittedWithItsCaptionAndEndsTwoTicksAfterTheLast) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    start(window);
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_TRUE(w.Picture1.visible());
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_EQ(placement(w.Picture6), (Placement{30, 8100, 9660, 7260}));
    EXPECT_EQ(placement(w.Image6), (Placement{2850, 900, 9660, 7260}));
    EXPECT_FALSE(w.Image6.stretch());
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Erstes Bild"));
    EXPECT_EQ(w.Label1.fontSize(), 12.0f);
    EXPECT_TRUE(w.Label1.fontBold());
    EXPECT_EQ(slideColour(window), QColor(Qt::red));

    w.Timer1_Timer();
    EXPECT_EQ(w.showModel().slidenr(), 2);
    EXPECT_EQ(placement(w.Image6), (Placement{1648, 0, 12064, 9060}));
    EXPECT_TRUE(w.Image6.stretch());
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("  Zweites, mit Leerzeichen"));
    EXPECT_EQ(w.Label1.fontSize(), 10.5f);
    EXPECT_FALSE(w.Label1.fontBold());
    const QColor green = slideColour(window);
    EXPECT_TRUE(green.green() > 200 && green.red() < 60 && green.blue() < 60) << green.name().toStdString();

    // A picture that fits is drawn at its natural size, also after a picture that had to be scaled.
    w.Timer1_Timer();
    EXPECT_EQ(placement(w.Image6), (Placement{6900, 3750, 1560, 1560}));
    EXPECT_FALSE(w.Image6.stretch());
    EXPECT_EQ(w.Label1.fontSize(), 9.75f); // a blank size: the caption label's own
    EXPECT_TRUE(w.Label1.fontBold());

    w.Timer1_Timer(); // one past the last: the last slide stays
    EXPECT_EQ(w.showModel().slidenr(), 4);
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Drittes"));

    w.Timer1_Timer(); // the show ends
    EXPECT_EQ(w.showModel().slidenr(), 5);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_FALSE(w.Picture1.visible());
    EXPECT_FALSE(w.Frame2.visible());
    EXPECT_TRUE(w.Command1[0].visible());
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Drittes"));

    // The next start resets stretching before it fits slide 1 again.
    start(window);
    EXPECT_FALSE(w.Image6.stretch());
    EXPECT_EQ(placement(w.Image6), (Placement{2850, 900, 9660, 7260}));
}

TEST_F(Player, AnEmptyListEndsOnTheFirstTick) {
    folder.writeScript("");
    LoadedWindow window(folder);
    start(window);
    EXPECT_TRUE(window->Frame2.visible());
    EXPECT_EQ(window->Label1.caption(), QStringLiteral("Label1"));
    window->Timer1_Timer();
    EXPECT_FALSE(window->Timer1.enabled());
    EXPECT_TRUE(window->Command1[0].visible());
}

TEST_F(Player, PictureNamesAsScriptsWriteThem) {
    // Inner spaces, a subfolder written with '\\', letter case that differs from the files'.
    QDir(folder.path()).mkpath(QStringLiteral("movapics/T 2"));
    folder.writePicture(QStringLiteral("T 2/Mein B.PNG"), 200, 100, Qt::yellow);
    const QString names[] = {QStringLiteral("T 2/Mein B.PNG"), QStringLiteral("t 2\\mein b.png"),
                             QStringLiteral("T 2/MEIN B.png")};
    for (const QString& name : names) {
        folder.writeScript(record(name, "12", "", "x"));
        LoadedWindow window(folder);
        start(window);
        EXPECT_EQ(placement(window->Picture6).width, (200 + 4) * 15) << name.toStdString();
        EXPECT_EQ(slideColour(window), QColor(Qt::yellow)) << name.toStdString();
    }
}

TEST_F(Player, APictureThatCannotBeShownGivesANoticeAndTheShowGoesOn) {
    folder.writeFile(QStringLiteral("geheim.png"), QByteArray());
    folder.writePicture(QStringLiteral("../draussen.png"), 50, 50);
    folder.writeFile(QStringLiteral("movapics/kaputt.jpg"), "kein Bild");
    const char* names[] = {"fehlt.png", "kaputt.jpg", "../draussen.png", ""};
    QByteArray script;
    for (const char* name : names)
        script += record(QString::fromUtf8(name), "12", "", QStringLiteral("Text zu ") + name);
    folder.writeScript(script + record("rot.png", "12", "", "danach"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    start(window);
    for (const char* name : names) {
        EXPECT_EQ(w.Label1.caption(), QStringLiteral("Text zu ") + name);
        // The notice is fitted and centred like a picture: a light panel in the middle of the show area.
        const QColor panel = pixelAt(window.grab(), w.Image6.left() + 75, 400 + w.Image6.top() + 75);
        EXPECT_GT(panel.lightness(), 200) << name;
        EXPECT_GT(w.Image6.left(), 0) << name;
        w.Timer1_Timer();
    }
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("danach"));
    EXPECT_EQ(slideColour(window), QColor(Qt::red));
}

TEST_F(Player, ButtonsShowTheSlideTheyStepTo) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    start(window);
    LoadedWindow::click(w.Command5[3]); // forward
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("  Zweites, mit Leerzeichen"));
    LoadedWindow::click(w.Command5[1]); // pause
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("  Zweites, mit Leerzeichen"));
    LoadedWindow::click(w.Command5[1]); // resume shows the next slide at once
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Drittes"));
    LoadedWindow::click(w.Command5[2]); // back
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("  Zweites, mit Leerzeichen"));
    EXPECT_FALSE(w.Timer1.enabled());

    // Cancel while paused: the menu view with its heading, and the next show runs in Running-weiter.
    LoadedWindow::click(w.Command5[6]);
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Picture1.visible());
    EXPECT_TRUE(w.Command1[0].visible());
    start(window);
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));
    LoadedWindow::click(w.Command5[1]);
    EXPECT_EQ(w.showModel().slidenr(), 2);
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("STOP"));
}

// When the menu comes back, at the show's end or on cancel, its frame is read again: the show's pictures are
// let go before that, so the frame takes the memory they held instead of adding to it.
TEST_F(Player, TheShowsPicturesAreLetGoBeforeTheMenusFrameIsReadAgain) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    QPixmap shown;
    std::optional<bool> slidesHeld;
    w.Image1.setPictureSource([&](QSize device) {
        slidesHeld = w.pictures().readyCount() > 0 || !shown.isDetached();
        return artwork::menuFrame(device);
    });
    for (const bool cancel : {false, true}) {
        start(window);
        shown = qobject_cast<QLabel*>(w.Image6.widget())->pixmap();
        ASSERT_FALSE(shown.isNull());
        slidesHeld.reset();
        if (cancel) {
            LoadedWindow::click(w.Command5[6]);
        } else {
            for (int tick = 0; tick < 4; ++tick)
                w.Timer1_Timer();
        }
        EXPECT_TRUE(w.Command1[0].visible());
        ASSERT_TRUE(slidesHeld.has_value()) << "the frame is read as the menu comes back";
        EXPECT_FALSE(*slidesHeld) << (cancel ? "on cancel" : "at the end");
    }
}

// The play state, the pace and the stretch live in the show model; the controls only show them.
TEST_F(Player, TheControlsMirrorTheShowModel) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    const show::ShowModel& m = w.showModel();
    const auto mirrored = [&](const char* after) {
        EXPECT_EQ(w.Command5[1].caption(),
                  m.pauseReadsStop() ? QStringLiteral("STOP") : QStringLiteral("weiter"))
            << after;
        EXPECT_EQ(w.Timer1.enabled(), m.timerOn()) << after;
        EXPECT_EQ(w.Timer1.interval(), m.intervalMs()) << after;
        EXPECT_EQ(w.Command5[4].visible(), m.fasterShown()) << after;
        EXPECT_EQ(w.Command5[5].visible(), m.slowerShown()) << after;
        EXPECT_EQ(w.Image6.stretch(), m.stretch()) << after;
        EXPECT_EQ(w.List2.listCount(), m.slideCount()) << after;
        EXPECT_EQ(w.Frame2.visible(), m.running()) << after;
    };
    mirrored("start-up");
    start(window);
    mirrored("start");
    const struct {
        const char* what;
        Integer button;
        int times;
    } steps[] = {{"pause", 1, 1},  {"forward", 3, 1}, {"faster to the limit", 4, 5},
                 {"slower", 5, 1}, {"back", 2, 1},    {"slower to the limit", 5, 10},
                 {"resume", 1, 1}, {"cancel", 6, 1}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i) {
            if (w.Command5[step.button].visible())
                LoadedWindow::click(w.Command5[step.button]);
        }
        mirrored(step.what);
    }
    LoadedWindow::click(w.Command1[0]);
    mirrored("menu choice");
    EXPECT_EQ(w.Timer1.interval(), 10000);
    EXPECT_TRUE(w.Command5[4].visible());
    EXPECT_TRUE(w.Command5[5].visible());
    start(window);
    w.Timer1_Timer();
    mirrored("tick");
}
