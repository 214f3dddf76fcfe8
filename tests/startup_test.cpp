/*
 * Checks the main window right after loading: its initial paths, timer and layout, which controls
 * each of its two views shows, how it and the info window are centred on the usable screen, and
 * what the menu and show views put on screen. Each window test loads a fresh window from the
 * fixture's temporary program folder. views() reduces the visible flags of the controls to a Views
 * record, so a whole view is compared at once against kMenuView or kShowView.
 */
#include "forms/runtime.h"
#include "infowindow/subs.h"
#include "support.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Loose colour ranges rather than exact values, so textured or smoothed artwork still matches;
// navy means a dark blue with little red or green.
bool isNavy(QColor c) {
    return c.blue() > 70 && c.blue() < 200 && c.red() < 70 && c.green() < 70;
}

bool isLightBlue(QColor c) {
    return c.blue() > 200 && c.green() > 160 && c.red() > 130;
}

// One flag per group of controls; where a group names several buttons, its flag is true only when
// every checked button is visible. The defaulted == lets EXPECT_EQ compare whole views.
struct Views {
    bool menuButtons, hiddenMenuButtons, ende, showArea, playbackBar, card, strip, frame, caption, logo, band,
        documents, notice;
    bool operator==(const Views&) const = default;
};

Views views(MolvekDemo& w) {
    return {w.Command1[0].visible() && w.Command1[7].visible(),
            w.Command1[1].visible() && w.Command1[6].visible(),
            w.Command1[8].visible(),
            w.Picture1.visible(),
            w.Frame2.visible(),
            w.Picture2.visible(),
            w.Picture4.visible(),
            w.Image1.visible(),
            w.Label1.visible(),
            w.Image4.visible(),
            w.Frame3.visible(),
            w.Command3[1].visible() && w.Command3[2].visible(),
            w.Label11.visible()};
}

// The two views differ in every flag except ende, which both show, and notice, which neither
// shows.
const Views kMenuView{true, true, true, false, false, true, true, true, false, false, false, true, false};
const Views kShowView{false, false, true, true, true, false, false, false, true, true, true, false, false};

} // namespace

// The rounding goes toward minus infinity: -30 halved is -15, which becomes -20. In the second
// case, 1035 halved is 517.5, which rounds down to 510.
TEST(Centring, HalfTheDifferenceRoundedDownToTenTwips) {
    const struct {
        double screen, window, offset;
    } cases[] = {
        {15480, 15450, 10},         // 15 → 10
        {15360 + 1035, 15360, 510}, // 517.5 → 510
        {15360, 15360, 0},
        {15330, 15360, -20}, // -15 → -20, not -10
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredOffset(c.screen, c.window), c.offset) << c.screen << " - " << c.window;
}

class Startup : public ::testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(Startup, StateAfterLoading) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    EXPECT_EQ(w.showModel().slidenr(), 0);
    EXPECT_EQ(w.apppath, folder.path());
    EXPECT_EQ(w.picpath, folder.path() + QStringLiteral("movapics/"));
    EXPECT_EQ(views(w), kMenuView);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Timer1.interval(), 10000);
    EXPECT_FALSE(w.subs.isLoaded());

    const auto geometry = [](const forms::Control& c) {
        return std::array<int, 4>{c.left(), c.top(), c.width(), c.height()};
    };
    EXPECT_EQ(geometry(w.Picture1), (std::array<int, 4>{0, 400, 15360, 9060}));
    EXPECT_EQ(geometry(w.Image6), (std::array<int, 4>{0, 0, 15360, 9060}));
    EXPECT_EQ(geometry(w.Frame3), (std::array<int, 4>{0, 9500, 15360, 1260}));
    EXPECT_EQ(geometry(w.Image4), (std::array<int, 4>{200, 160, 4800, 940}));

    // Centred on the usable screen, window size as laid out.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w.width(), 15360);
    // Centring works in twips at 15 twips per pixel, so the screen's pixel size is multiplied by
    // 15 first. The window's pixel position is then the twip position divided by 15 and rounded.
    EXPECT_EQ(w.left(), centredOffset(screen.width() * 15, 15360));
    EXPECT_EQ(w.top(), centredOffset(screen.height() * 15, w.height()));
    EXPECT_EQ(w.window()->pos(), QPoint(qRound(w.left() / 15.0), qRound(w.top() / 15.0)));
}

TEST_F(Startup, ProgramAtTheRootGetsNoDoubledSeparator) {
    // This replaces the folder the fixture set, for this window only, so apppath and picpath must
    // join onto "/" without a second slash.
    forms::setProgramFolder(QStringLiteral("/"));
    LoadedWindow window(folder);
    EXPECT_EQ(window->apppath, QStringLiteral("/"));
    EXPECT_EQ(window->picpath, QStringLiteral("/movapics/"));
}

TEST_F(Startup, CheckpixLeavesTheInfoWindowUnloaded) {
    forms::FormSlot<Subs> subs;
    double x = 15360, y = 11340;
    // checkpix takes x and y by reference and replaces them with the centred offsets, without
    // loading the info window.
    subs->checkpix(x, y);
    EXPECT_FALSE(subs.isLoaded());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(x, centredOffset(screen.width() * 15, 15360));
    EXPECT_EQ(y, centredOffset(screen.height() * 15, 11340));
    // Loaded afresh on its next use, in its normal state.
    EXPECT_EQ(subs->windowState(), Subs::Normal);
    EXPECT_FALSE(subs->visible());
}

TEST_F(Startup, Views) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // Modes 0, 2 and -1 each give the show view and mode 1 gives the menu view. Each view is
    // applied twice to check that reapplying it changes nothing, and each show mode starts from
    // the menu view.
    for (const Integer mode : {0, 2, -1}) {
        w.vis_1(mode);
        EXPECT_EQ(views(w), kShowView) << mode;
        w.vis_1(mode);
        EXPECT_EQ(views(w), kShowView) << mode << " twice";
        w.vis_1(1);
        EXPECT_EQ(views(w), kMenuView);
        w.vis_1(1);
        EXPECT_EQ(views(w), kMenuView) << "twice";
    }
    // The notice stays up under the show area and goes with the next menu view.
    w.Label11.setVisible(true);
    w.vis_1(0);
    EXPECT_TRUE(w.Label11.visible());
    w.vis_1(1);
    EXPECT_FALSE(w.Label11.visible());
    // Never touched by the views.
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Command2[1].visible());
    EXPECT_FALSE(w.List2.visible());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("STOP"));
}

TEST_F(Startup, MenuAndShowViewOnScreen) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    const QImage menu = window.grab();
    // 1016 × 729 pixels is 15240 × 10935 twips at 15 twips per pixel. pixelAt uses the same ratio,
    // so 15000, 10800 lands at pixel 1000, 720, near the bottom-right corner.
    ASSERT_EQ(menu.size(), QSize(1016, 729));
    EXPECT_TRUE(isNavy(pixelAt(menu, 150, 150))) << "window ground";
    EXPECT_TRUE(isNavy(pixelAt(menu, 15000, 10800))) << "window ground";
    for (const Integer i : {0, 7, 8}) {
        const forms::CommandButton& b = w.Command1[i];
        // Sampled 100 × 60 twips, a few pixels, inside the button's top-left corner.
        EXPECT_TRUE(isLightBlue(pixelAt(menu, b.left() + 100, b.top() + 60))) << "menu button " << i;
    }
    EXPECT_EQ(pixelAt(menu, 5910 + 100, 7170 + 60), QColor(0xC0, 0xFF, 0xC0)) << "document button";

    w.vis_1(0);
    const QImage show = window.grab();
    for (Integer i = 1; i <= 6; ++i) {
        const forms::CommandButton& b = w.Command5[i];
        // Face texture inside, the dark bevel at the bottom-right corner.
        EXPECT_TRUE(isLightBlue(pixelAt(show, b.left() + 90, b.top() + 90))) << "playback button " << i;
        // Read directly in pixels from the widget's geometry rather than through pixelAt.
        const QColor corner = show.pixelColor(b.widget()->geometry().bottomRight());
        EXPECT_LT(corner.lightness(), 80) << "playback button " << i;
    }
    const forms::CommandButton& ende = w.Command1[8];
    // Ende is still flagged visible in the show view, but the show area is drawn over it, so its
    // place shows the navy ground.
    EXPECT_TRUE(isNavy(pixelAt(show, ende.left() + 100, ende.top() + 60))) << "show area covers Ende";
}
