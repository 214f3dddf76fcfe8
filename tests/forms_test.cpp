#include "support.h"

#include "forms/basic.h"
#include "forms/command_button.h"
#include "forms/errors.h"
#include "forms/font.h"
#include "forms/frame.h"
#include "forms/image.h"
#include "forms/label.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using forms::RuntimeError;

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(Arithmetic, SixteenBitResultsOutsideTheirRangeAreTheOverflowError) {
    EXPECT_EQ(forms::checked16(32767), 32767);
    EXPECT_EQ(forms::checked16(-32768), -32768);
    for (const long long outside : {32768LL, -32769LL, 2LL * 20000}) {
        try {
            forms::checked16(outside);
            ADD_FAILURE() << outside << " did not overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), forms::err::Overflow);
        }
    }
}

TEST(TextFunctions, ValTakesTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12}, {" 12 ", 12}, {"10.5", 10.5}, {"", 0},      {"abc", 0}, {"14pt", 14},
        {"-3", -3}, {"1,5", 1},   {".5", 0.5},    {"1e2", 100}, {"2E", 2},  {"1 2", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(forms::val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TextFunctions, TrimRemovesSpacesOnly) {
    EXPECT_EQ(forms::trimSpaces(u"  a b  "), QStringLiteral("a b"));
    EXPECT_EQ(forms::trimSpaces(u"\ta\t"), QStringLiteral("\ta\t"));
    EXPECT_EQ(forms::trimSpaces(u"   "), QString());
}

TEST(Controls, GeometryReadsBackInTwipsExactlyAsSet) {
    forms::Frame frame;
    forms::Label label;
    frame.add(label, 8340, -10, 7005, 1260);
    EXPECT_EQ(label.left(), 8340);
    EXPECT_EQ(label.top(), -10);
    EXPECT_EQ(label.width(), 7005);
    EXPECT_EQ(label.height(), 1260);
    // On screen the edges are rounded to whole pixels of 15 twips.
    EXPECT_EQ(label.widget()->geometry(), QRect(556, -1, 467, 84));
}

TEST(Controls, VisibleIsTheControlsOwnFlag) {
    forms::Frame frame;
    forms::Label label;
    frame.add(label, 0, 0, 100, 100);
    frame.setVisible(false);
    label.setVisible(true);
    EXPECT_TRUE(label.visible());
    EXPECT_FALSE(label.widget()->isVisible());
}

TEST(Controls, WindowedControlsLieAboveLightweightOnes) {
    forms::Frame container;
    forms::Label front; // listed first, but lightweight
    forms::Frame middle;
    forms::Image back;
    container.add(front, 0, 0, 150, 150);
    container.add(middle, 0, 0, 150, 150);
    container.add(back, 0, 0, 150, 150);
    container.arrange();
    const QObjectList& order = container.widget()->children(); // back to front
    EXPECT_LT(order.indexOf(back.widget()), order.indexOf(front.widget()));
    EXPECT_LT(order.indexOf(front.widget()), order.indexOf(middle.widget()));
}

// An image that covers every pixel of its control is painted alone, without what lies beneath; one that
// leaves pixels uncovered or see-through must not be, or those pixels would show whatever was there before.
TEST(Controls, OnlyAnImageItsPictureCoversIsPaintedAlone) {
    const auto picture = [](QSize size, bool alpha) {
        QImage image(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.fill(alpha ? Qt::transparent : Qt::darkCyan);
        return QPixmap::fromImage(image);
    };
    struct Case {
        const char* what;
        QSize size;
        bool alpha;
        bool stretch;
        bool alone;
    };
    const Case cases[] = {
        {"stretched over the control", {4, 3}, false, true, true},
        {"at its size, larger than the control", {20, 20}, false, false, true},
        {"at its size, smaller than the control", {6, 20}, false, false, false},
        {"with transparency, stretched", {4, 3}, true, true, false},
    };
    for (const Case& c : cases) {
        forms::Frame frame;
        forms::Image image;
        frame.add(image, 0, 0, 150, 150); // 10 x 10 pixels
        image.setStretch(c.stretch);
        image.setPicture(picture(c.size, c.alpha));
        EXPECT_EQ(image.widget()->testAttribute(Qt::WA_OpaquePaintEvent), c.alone) << c.what;
        image.setPicture({});
        EXPECT_FALSE(image.widget()->testAttribute(Qt::WA_OpaquePaintEvent)) << c.what << ", then none";
    }
}

// A command button's face covers every pixel of it: pressed and released, it is painted alone, and the screen
// shows exactly the button; what lies beneath (the playback bar's stretched texture) is not painted each time
// only to be covered. A see-through face gets what lies beneath first.
TEST(Controls, AButtonWithAnOpaqueFaceIsPaintedAloneWhenPressedAndReleased) {
    struct Case {
        const char* what;
        QColor face;
        bool alone;
    };
    const Case cases[] = {
        {"opaque face", QColor(0xD4, 0xD0, 0xC8), true},
        {"see-through face", QColor(0, 0, 0xFF, 0x80), false},
    };
    for (const Case& c : cases) {
        forms::Frame bar;
        forms::CommandButton button;
        forms::Image ground;
        QImage texture(4, 3, QImage::Format_RGB32);
        texture.fill(Qt::darkCyan);
        texture.setPixelColor(1, 1, Qt::yellow);
        ground.setPicture(QPixmap::fromImage(texture));
        ground.setStretch(true);
        button.setCaption(QStringLiteral(">>  vor"));
        button.setBackColor(c.face);
        bar.move(0, 0, 3000, 750);
        bar.add(button, 600, 150, 1200, 300);
        bar.add(ground, 0, 0, 3000, 1080);
        bar.arrange();
        QWidget* top = bar.widget();
        top->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));

        PaintCounter beneath(ground.widget());
        QWidget* face = button.widget();
        const auto expectShownAsDrawn = [&](const char* when) {
            if (c.alone) {
                EXPECT_EQ(onScreen(face), drawn(face)) << c.what << ", " << when;
            }
        };
        QTest::mousePress(face, Qt::LeftButton);
        expectShownAsDrawn("pressed");
        QTest::mouseRelease(face, Qt::LeftButton);
        expectShownAsDrawn("released");
        EXPECT_EQ(beneath.paints == 0, c.alone)
            << c.what << ": the ground was painted " << beneath.paints << " times";
    }
}

// Without focus marks a click that moves the pointer and the focus from one button to another repaints the
// clicked button only; with them the button that loses the focus is painted again, without its mark.
TEST(Controls, TheButtonThePointerAndFocusLeaveIsRepaintedOnlyWhenItsMarkShows) {
    for (const bool marks : {false, true}) {
        forms::Frame bar;
        forms::CommandButton first;
        forms::CommandButton second;
        bar.move(0, 0, 3000, 750);
        bar.add(first, 150, 150, 1200, 300);
        bar.add(second, 1500, 150, 1200, 300);
        bar.arrange();
        QWidget* top = bar.widget();
        top->show();
        top->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        forms::CommandButton::setFocusMarksShown(marks);
        first.widget()->setFocus();
        QTest::mouseMove(first.widget());
        QCoreApplication::processEvents();

        // The style would repaint a button each time the pointer comes or goes.
        EXPECT_FALSE(first.widget()->testAttribute(Qt::WA_Hover));
        PaintCounter losing(first.widget());
        QTest::mouseClick(second.widget(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(second.widget()->hasFocus());
        EXPECT_EQ(losing.paints > 0, marks) << (marks ? "with" : "without") << " marks";
        EXPECT_EQ(onScreen(first.widget()), drawn(first.widget()))
            << (marks ? "with" : "without") << " marks";
    }
    forms::CommandButton::setFocusMarksShown(false);
}

TEST(Fonts, PointsBecomePixelsAt96DpiWithinWhatFontsAllow) {
    const std::pair<double, int> cases[] = {{8.25, 11}, {9.75, 13}, {12, 16},    {14.25, 19},
                                            {0, 1},     {-12, 1},   {1e30, 960}, {std::nan(""), 1}};
    for (const auto& [points, pixels] : cases)
        EXPECT_EQ(forms::toQFont({QStringLiteral("Arial"), points, false}).pixelSize(), pixels) << points;
}
