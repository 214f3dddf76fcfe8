/*
 * Tests the key table on its own, then drives a loaded MolvekDemo window with QTest key clicks
 * through the show, the menu, the start prompt and the info window, and checks where the focus and
 * its mark go. The Keys fixture writes three 40×30 pictures and a three-record script into a
 * ProgramFolder, and each test builds its own LoadedWindow over that folder. press sends keys to
 * the window widget, and tabCycle reads the Tab order through focused.
 * CommandButton::setFocusMarksShown is static and outlives a test, so the tests that depend on it
 * set it to false themselves.
 */
#include "shell/keys.h"
#include "support.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// Three slides, started from the menu.
class Keys : public ::testing::Test {
protected:
    // Runs before each test, so every test gets a fresh folder with slides a.png, b.png and c.png
    // and captions Eins, Zwei and Drei; the show tests below check Label1 against these captions.
    Keys() {
        for (const char* name : {"a.png", "b.png", "c.png"})
            folder.writePicture(QString::fromLatin1(name), 40, 30);
        folder.writeScript(record("a.png", "12", "wahr", "Eins") + record("b.png", "12", "falsch", "Zwei") +
                           record("c.png", "12", "falsch", "Drei"));
    }

    static void press(MolvekDemo& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the window widget itself, not to a button. The int parameter lets tests
        // pass Qt key values, and it is cast to Qt::Key for QTest.
        QTest::keyClick(w.window(), static_cast<Qt::Key>(key), modifiers);
    }

    // The focus widget is asked of the window, not of the application, so it still answers in the
    // test where another window is active.
    static QWidget* focused(MolvekDemo& w) { return w.window()->focusWidget(); }

    // The buttons the focus visits from the one it is on, one Tab after another, until it comes back.
    static std::vector<QWidget*> tabCycle(MolvekDemo& w) {
        std::vector<QWidget*> seen{focused(w)};
        // At most 20 Tabs: if the focus never comes back, the list so far is returned and the
        // comparison fails instead of looping for ever.
        for (int i = 0; i < 20; ++i) {
            press(w, Qt::Key_Tab);
            // The first widget closes the cycle and is not pushed again, so five menu buttons give
            // a list of exactly five.
            if (focused(w) == seen.front())
                return seen;
            seen.push_back(focused(w));
        }
        return seen;
    }

    // Filled by the constructor; each LoadedWindow reads its script and pictures from here.
    ProgramFolder folder;
};

} // namespace

TEST(KeyMap, EachKeyHasOneCommandWhereItActs) {
    using keys::Where;
    using keys::WindowAction;
    using show::Action;
    const struct {
        int key;
        Where where;
        // Left empty where the key must have no binding at all in that view, as with F5 during a
        // show or Escape in the menu.
        std::optional<keys::Command> command;
    } cases[] = {
        {Qt::Key_Space, Where::Show, Action::Pause},
        {Qt::Key_B, Where::Show, Action::Pause},
        {Qt::Key_Period, Where::Show, Action::Pause},
        {Qt::Key_Left, Where::Show, Action::Back},
        {Qt::Key_PageUp, Where::Show, Action::Back},
        {Qt::Key_P, Where::Show, Action::Back},
        {Qt::Key_Up, Where::Show, Action::Back},
        {Qt::Key_Right, Where::Show, Action::Forward},
        {Qt::Key_PageDown, Where::Show, Action::Forward},
        {Qt::Key_N, Where::Show, Action::Forward},
        {Qt::Key_Down, Where::Show, Action::Forward},
        {Qt::Key_Plus, Where::Show, Action::Faster},
        {Qt::Key_Minus, Where::Show, Action::Slower},
        {Qt::Key_Escape, Where::Show, Action::Cancel},
        {Qt::Key_Return, Where::Show, WindowAction::PressFocused},
        {Qt::Key_F11, Where::Show, WindowAction::FullScreen},
        {Qt::Key_F5, Where::Show, std::nullopt},
        {Qt::Key_A, Where::Show, std::nullopt},
        {Qt::Key_F5, Where::Menu, WindowAction::Start},
        {Qt::Key_Space, Where::Menu, WindowAction::PressFocused},
        {Qt::Key_Right, Where::Menu, std::nullopt},
        {Qt::Key_Escape, Where::Menu, std::nullopt},
        {Qt::Key_F11, Where::Menu, WindowAction::FullScreen},
        {Qt::Key_Escape, Where::InfoWindow, WindowAction::CloseInfo},
        {Qt::Key_Return, Where::InfoWindow, WindowAction::CloseInfo},
        {Qt::Key_Space, Where::InfoWindow, std::nullopt},
        {Qt::Key_PageDown, Where::Document, WindowAction::NextPage},
        {Qt::Key_Left, Where::Document, WindowAction::PreviousPage},
        {Qt::Key_Home, Where::Document, WindowAction::FirstPage},
        {Qt::Key_End, Where::Document, WindowAction::LastPage},
        {Qt::Key_Escape, Where::Document, WindowAction::CloseDocument},
        {Qt::Key_Return, Where::Document, WindowAction::PressFocused},
        {Qt::Key_F5, Where::Document, std::nullopt},
    };
    for (const auto& c : cases) {
        const keys::Binding* b = keys::bindingFor(c.key, c.where);
        // A found binding is wrapped in an optional so that "no binding" compares as std::nullopt;
        // the key code is printed on failure.
        EXPECT_EQ(b ? std::optional(b->command) : std::nullopt, c.command) << c.key;
    }
    // Stepping, pace and turning pages repeat while a key is held; nothing else does.
    for (const keys::Binding& b : keys::table()) {
        const auto* action = std::get_if<Action>(&b.command);
        const auto* windowAction = std::get_if<WindowAction>(&b.command);
        // The expected flag comes from the command alone. Back, Forward, Faster and Slower repeat;
        // Pause and Cancel do not; of the window actions only NextPage and PreviousPage do. For
        // example, Plus maps to Faster and must repeat, while Escape in a show maps to Cancel and
        // must not.
        const bool repeats = (action && *action != Action::Pause && *action != Action::Cancel) ||
                             (windowAction && (*windowAction == WindowAction::NextPage ||
                                               *windowAction == WindowAction::PreviousPage));
        EXPECT_EQ(b.repeats, repeats) << b.key;
    }
}

TEST_F(Keys, DuringAShowKeysActAsThePlaybackButtons) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // From the menu, F5 loads and starts in one key: slide 1, timer running.
    press(w, Qt::Key_F5);
    ASSERT_TRUE(w.Frame2.visible()) << "F5 starts the demonstration";
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_TRUE(w.Timer1.enabled());

    press(w, Qt::Key_Right);
    EXPECT_EQ(w.showModel().slidenr(), 2);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Zwei"));
    EXPECT_TRUE(w.Timer1.enabled());
    // Stepping back pauses: the timer stops and button 1 reads "weiter", while Right just before
    // kept it running.
    press(w, Qt::Key_PageUp);
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));
    // B resumes and moves on at once, from slide 1 to 2; Period then pauses again.
    press(w, Qt::Key_B);
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.showModel().slidenr(), 2) << "resuming shows the next slide at once";
    press(w, Qt::Key_Period);
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));

    // From the starting 10000 ms, Plus gives 8000 and keypad Minus gives 10000 again. The keypad
    // presses check that keypad keys act as the main ones.
    press(w, Qt::Key_Plus);
    EXPECT_EQ(w.Timer1.interval(), 8000);
    press(w, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(w.Timer1.interval(), 10000);
    // Five more keypad Plus presses from 10000 end at 1000 ms, and button 4 is hidden at that
    // point.
    for (int i = 0; i < 5; ++i)
        press(w, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.Timer1.interval(), 1000);
    EXPECT_FALSE(w.Command5[4].visible());
    // Hidden, "schneller" ignores its key: the interval stays and "langsamer" stays as it was.
    w.Command5[5].setVisible(false);
    press(w, Qt::Key_Plus);
    EXPECT_FALSE(w.Command5[5].visible());
    EXPECT_EQ(w.Timer1.interval(), 1000);

    // Escape cancels the show: frame hidden, Label3 of the menu shown again, timer stopped.
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w.Frame2.visible());
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Timer1.enabled());
}

TEST_F(Keys, SpaceActsOnTheShowNotOnTheFocusedButton) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    press(w, Qt::Key_F5);
    // With the focus on button 6, a Space that reached the button would end the show; instead it
    // pauses it.
    w.Command5[6].widget()->setFocus(); // "abbrechen"
    press(w, Qt::Key_Space);
    EXPECT_TRUE(w.Frame2.visible()) << "the show goes on";
    EXPECT_FALSE(w.Timer1.enabled());
    EXPECT_EQ(w.Command5[1].caption(), QStringLiteral("weiter"));
    // Return activates the focused button.
    press(w, Qt::Key_Return);
    // Return pressed button 6 and the show ended.
    EXPECT_FALSE(w.Frame2.visible());
}

TEST_F(Keys, TheFocusStartsOnTheDemoAndTabVisitsOnlyWhatTheViewShows) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    EXPECT_EQ(focused(w), w.Command1[0].widget());
    // The menu's Tab order: Command1 buttons 0, 7 and 8, then Command3 buttons 1 and 2.
    const std::vector<QWidget*> menu = {w.Command1[0].widget(), w.Command1[7].widget(),
                                        w.Command1[8].widget(), w.Command3[1].widget(),
                                        w.Command3[2].widget()};
    EXPECT_EQ(tabCycle(w), menu);

    press(w, Qt::Key_F5);
    EXPECT_EQ(focused(w), w.Command5[1].widget());
    std::vector<QWidget*> show;
    // The show's buttons Command5[1] to [6] in index order.
    for (forms::Integer i = 1; i <= 6; ++i)
        show.push_back(w.Command5[i].widget());
    EXPECT_EQ(tabCycle(w), show) << "\"Ende\" under the show area never takes the focus";
    // A hidden pace button is left out.
    w.Command5[4].setVisible(false);
    // The vector starts at Command5[1], so element 3 is Command5[4], the button just hidden.
    show.erase(show.begin() + 3);
    EXPECT_EQ(tabCycle(w), show);

    // After the show ends, the focus and the Tab cycle are the menu's again.
    press(w, Qt::Key_Escape);
    EXPECT_EQ(focused(w), w.Command1[0].widget());
    EXPECT_EQ(tabCycle(w), menu);
}

TEST_F(Keys, ReturnAndSpaceActivateTheFocusedMenuButton) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // Return on the focused Command1[0] loads the script, as a click on it does.
    press(w, Qt::Key_Return);
    EXPECT_TRUE(w.Command2[1].visible()) << "the notice and the start prompt";
    EXPECT_EQ(focused(w), w.Command2[1].widget()) << "the focus waits on \"starten\"";
    press(w, Qt::Key_Space);
    EXPECT_TRUE(w.Frame2.visible());
    press(w, Qt::Key_Escape);
    // window.ends counts the end requests; one press of Return on button 8 gives exactly one.
    w.Command1[8].widget()->setFocus();
    press(w, Qt::Key_Return);
    EXPECT_EQ(window.ends, 1) << "\"Ende\"";
}

// Leaving the start prompt, the focus goes straight to the first button of the view that follows: a screen
// reader reads no control on the way.
TEST_F(Keys, LeavingTheStartPromptTheFocusGoesStraightToTheNewView) {
    // Both ways out of the prompt: Return on "starten", and Tab then Return on "abbrechen".
    for (const bool start : {true, false}) {
        LoadedWindow window(folder);
        MolvekDemo& w = *window;
        // A window that is not active gets no focus events (see the inactive-window test), so the
        // test waits until this one is active.
        w.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
        press(w, Qt::Key_Return);
        if (!start)
            press(w, Qt::Key_Tab); // "abbrechen"
        std::vector<QWidget*> visited;
        // Records every non-null widget that gains the focus while Return is handled; one entry
        // means no control was passed on the way.
        const QMetaObject::Connection c =
            QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
                if (now)
                    visited.push_back(now);
            });
        press(w, Qt::Key_Return);
        // Lets pending focus events arrive before the connection is dropped.
        QCoreApplication::processEvents();
        QObject::disconnect(c);
        QWidget* target = start ? w.Command5[1].widget() : w.Command1[0].widget();
        EXPECT_EQ(visited, std::vector<QWidget*>{target}) << (start ? "starten" : "abbrechen");
    }
}

TEST_F(Keys, EscapeAndReturnCloseTheInfoWindow) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool seen = false;
        // The info window is modal, so the click that opens it blocks. This zero-delay timer runs
        // inside that modal loop, presses the key on the info window and so lets the click return.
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

// A window that is not active (no window manager made it so: a kiosk on a bare X server) gets no focus
// events. After a key the mark moves all the same: the button it left and the one it reached are painted
// again, and nothing else is.
TEST_F(Keys, InAWindowThatIsNotActiveTheMarkMovesWithTheKeyAndNothingElseIsPaintedAgain) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // Another top-level window takes the activation, so the demo window is left inactive.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(w.window()->isActiveWindow());
    // The marks start hidden, as before any key is used.
    forms::CommandButton::setFocusMarksShown(false);
    // Lets paints caused by the change of active window settle before counting.
    QTest::qWait(50);

    // Counts Paint events per object across the whole application; the filter returns false, so no
    // event is held back.
    class Paints : public QObject {
    public:
        std::map<QObject*, int> count;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The bool adds 1 for a paint and 0 otherwise, so objects that only get other events
            // appear with a count of 0.
            count[watched] += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    // A second round checks a move that starts from a button the first move reached.
    for (int round = 0; round < 2; ++round) {
        paints.count.clear();
        QWidget* const from = focused(w);
        press(w, Qt::Key_Tab);
        QWidget* const to = focused(w);
        ASSERT_NE(to, from);
        // Gives the repaints time to arrive before the images and counts are compared.
        QTest::qWait(50);
        for (QWidget* button : {from, to})
            EXPECT_EQ(onScreen(button), drawn(button)) << "the mark on screen is where the focus is";
        for (const auto& [widget, count] : paints.count) {
            // Only the two buttons involved may have been painted; any other object with a count
            // above 0 fails.
            if (widget != from && widget != to) {
                EXPECT_EQ(count, 0) << widget->metaObject()->className() << " painted again";
            }
        }
    }
    qApp->removeEventFilter(&paints);
    // Puts the static mark state back for the tests that follow.
    forms::CommandButton::setFocusMarksShown(false);
}

TEST_F(Keys, TheFocusMarkShowsOnceTheKeyboardIsUsedAndStandsOutOnFaceAndGround) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // The marks start hidden. Tab and then Backtab show them and bring the focus back to button 0,
    // so the mark is the only difference between the two grabs.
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
        // For the navy ground (0,0,128), blue is 0.502, which gives ((0.502+0.055)/1.055)^2.4 ≈
        // 0.216 and, times 0.0722, a luminance of ≈ 0.0156. Against black that is 0.0656/0.05 ≈
        // 1.3:1, and against white 1.05/0.0656 ≈ 16:1.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](QColor a, QColor b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const int y = marked.height() / 2;
    // The face colour is read from the grab without the mark.
    const QColor face = before.pixelColor(marked.width() / 2 - 30, y);
    const QColor ground(0x00, 0x00, 0x80);
    // Left edge inwards: the 2-pixel bevel, then the mark, at least 2 pixels of one colour each side.
    std::vector<QColor> mark;
    // Columns 2 to 7 at mid-height; only the pixels that the mark changed are kept.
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
    // It is enough that some colour of the mark reaches 3:1 against each colour, and at least two
    // of its pixels must be black.
    EXPECT_GE(againstFace, 3.0);
    EXPECT_GE(againstGround, 3.0);
    EXPECT_GE(std::count(mark.begin(), mark.end(), QColor(Qt::black)), 2);
    forms::CommandButton::setFocusMarksShown(false);
}
