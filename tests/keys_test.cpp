#include "shell/keys.h"
#include "support.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three slides, started from the menu.
class Keys : public ::testing::Test {
protected:
    Keys() {
        for (const char* name : {"a.png", "b.png", "c.png"})
            folder.writePicture(QString::fromLatin1(name), 40, 30);
        folder.writeScript(record("a.png", "12", "wahr", "Eins") + record("b.png", "12", "falsch", "Zwei") +
                           record("c.png", "12", "falsch", "Drei"));
    }

    static void press(MolvekDemo& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w.window(), static_cast<Qt::Key>(key), modifiers);
    }

    static QWidget* focused(MolvekDemo& w) { return w.window()->focusWidget(); }

    // The buttons the focus visits from the one it is on, one Tab after another, until it comes back.
    static std::vector<QWidget*> tabCycle(MolvekDemo& w) {
        std::vector<QWidget*> seen{focused(w)};
        for (int i = 0; i < 20; ++i) {
            press(w, Qt::Key_Tab);
            if (focused(w) == seen.front())
                return seen;
            seen.push_back(focused(w));
        }
        return seen;
    }

    ProgramFolder folder;
};

} // namespace

TEST(KeyMap, ClickerAndKeyboardKeysStandForThePlaybackButtons) {
    const std::pair<int, forms::Integer> cases[] = {
        {Qt::Key_Space, 1},    {Qt::Key_B, 1},      {Qt::Key_Period, 1}, {Qt::Key_Left, 2},
        {Qt::Key_PageUp, 2},   {Qt::Key_P, 2},      {Qt::Key_Up, 2},     {Qt::Key_Right, 3},
        {Qt::Key_PageDown, 3}, {Qt::Key_N, 3},      {Qt::Key_Down, 3},   {Qt::Key_Plus, 4},
        {Qt::Key_Minus, 5},    {Qt::Key_Escape, 6}, {Qt::Key_Return, 0}, {Qt::Key_A, 0},
        {Qt::Key_F5, 0},
    };
    for (const auto& [key, button] : cases)
        EXPECT_EQ(keys::playbackButton(key), button) << key;
}

TEST_F(Keys, DuringAShowKeysActAsThePlaybackButtons) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    press(w, Qt::Key_F5);
    ASSERT_TRUE(w.Frame2.visible()) << "F5 starts the demonstration";
    EXPECT_EQ(w.slidenr, 1);
    EXPECT_TRUE(w.Timer1.enabled());

    press(w, Qt::Key_Right);
    EXPECT_EQ(w.slidenr, 2);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Zwei"));
    EXPECT_TRUE(w.Timer1.enabled());
    press(w, Qt::Key_PageUp);
    EXPECT_EQ(w.slidenr, 1);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));
    press(w, Qt::Key_B);
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.slidenr, 2) << "resuming shows the next slide at once";
    press(w, Qt::Key_Period);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));

    press(w, Qt::Key_Plus);
    EXPECT_EQ(w.Timer1.interval(), 8000);
    press(w, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w.Timer1.interval(), 10000);
    for (int i = 0; i < 5; ++i)
        press(w, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.Timer1.interval(), 1000);
    EXPECT_FALSE(w.Command5[4].visible());
    // Hidden, "schneller" ignores its key: the interval stays and "langsamer" stays as it was.
    w.Command5[5].setVisible(false);
    press(w, Qt::Key_Plus);
    EXPECT_FALSE(w.Command5[5].visible());
    EXPECT_EQ(w.Timer1.interval(), 1000);

    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w.Frame2.visible());
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Timer1.enabled());
}

TEST_F(Keys, SpaceActsOnTheShowNotOnTheFocusedButton) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    press(w, Qt::Key_F5);
    w.Command5[6].widget()->setFocus(); // "abbrechen"
    press(w, Qt::Key_Space);
    EXPECT_TRUE(w.Frame2.visible()) << "the show goes on";
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));
    // Return activates the focused button.
    press(w, Qt::Key_Return);
    EXPECT_FALSE(w.Frame2.visible());
}

TEST_F(Keys, TheFocusStartsOnTheDemoAndTabVisitsOnlyWhatTheViewShows) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    EXPECT_EQ(focused(w), w.Command1[0].widget());
    const std::vector<QWidget*> menu = {w.Command1[0].widget(), w.Command1[7].widget(),
                                        w.Command1[8].widget(), w.Command3[1].widget(),
                                        w.Command3[2].widget()};
    EXPECT_EQ(tabCycle(w), menu);

    press(w, Qt::Key_F5);
    EXPECT_EQ(focused(w), w.Command5[1].widget());
    std::vector<QWidget*> show;
    for (forms::Integer i = 1; i <= 6; ++i)
        show.push_back(w.Command5[i].widget());
    EXPECT_EQ(tabCycle(w), show) << "\"Ende\" under the show area never takes the focus";
    // A hidden pace button is left out.
    w.Command5[4].setVisible(false);
    show.erase(show.begin() + 3);
    EXPECT_EQ(tabCycle(w), show);

    press(w, Qt::Key_Escape);
    EXPECT_EQ(focused(w), w.Command1[0].widget());
    EXPECT_EQ(tabCycle(w), menu);
}

TEST_F(Keys, ReturnAndSpaceActivateTheFocusedMenuButton) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    press(w, Qt::Key_Return);
    EXPECT_TRUE(w.Command2[1].visible()) << "the notice and the start prompt";
    EXPECT_EQ(focused(w), w.Command2[1].widget()) << "the focus waits on \"starten\"";
    press(w, Qt::Key_Space);
    EXPECT_TRUE(w.Frame2.visible());
    press(w, Qt::Key_Escape);
    w.Command1[8].widget()->setFocus();
    press(w, Qt::Key_Return);
    EXPECT_EQ(window.ends, 1) << "\"Ende\"";
}

TEST_F(Keys, EscapeAndReturnCloseTheInfoWindow) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(w.subs.isLoaded());
            seen = true;
            QTest::keyClick(w.subs->window(), key);
        });
        LoadedWindow::click(w.Command1[7]);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(w.subs.isLoaded()) << key;
    }
}

TEST_F(Keys, TheFocusMarkShowsOnceTheKeyboardIsUsedAndStandsOutOnFaceAndGround) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    forms::CommandButton::setFocusMarksShown(false);
    // The mark is drawn on the focus of the active window.
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    const QImage before = w.Command1[0].widget()->grab().toImage();
    press(w, Qt::Key_Tab);
    press(w, Qt::Key_Backtab);
    ASSERT_EQ(focused(w), w.Command1[0].widget());
    const QImage marked = w.Command1[0].widget()->grab().toImage();
    EXPECT_NE(marked, before);

    // WCAG relative luminance and contrast ratio.
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](QColor a, QColor b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const int y = marked.height() / 2;
    const QColor face = before.pixelColor(marked.width() / 2 - 30, y);
    const QColor ground(0x00, 0x00, 0x80);
    // Left edge inwards: the 2-pixel bevel, then the mark, at least 2 pixels of one colour each side.
    std::vector<QColor> mark;
    for (int x = 2; x < 8; ++x) {
        if (marked.pixelColor(x, y) != before.pixelColor(x, y))
            mark.push_back(marked.pixelColor(x, y));
    }
    ASSERT_GE(mark.size(), 2u);
    double againstFace = 0, againstGround = 0;
    for (const QColor& c : mark) {
        againstFace = std::max(againstFace, contrast(c, face));
        againstGround = std::max(againstGround, contrast(c, ground));
    }
    EXPECT_GE(againstFace, 3.0);
    EXPECT_GE(againstGround, 3.0);
    EXPECT_GE(std::count(mark.begin(), mark.end(), QColor(Qt::black)), 2);
    forms::CommandButton::setFocusMarksShown(false);
}
