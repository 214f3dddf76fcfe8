#include "forms/errors.h"
#include "player/fitting.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTwipsPerPixel = 15;
// The measuring box adds a 2-pixel border a side.
float boxTwips(int pixels) {
    return static_cast<float>((pixels + 4) * kTwipsPerPixel);
}

} // namespace

TEST(Fitting, WorkedExamplesInTheShowArea) {
    const struct {
        int pixelWidth, pixelHeight;
        bool scaled;
        int width, height, left, top;
    } cases[] = {
        {640, 480, false, 9660, 7260, 2850, 900},
        {800, 600, false, 12060, 9060, 1650, 0},
        {1020, 600, false, 15360, 9060, 0, 0},
        {1024, 600, true, 15360, 9024, 0, 18},
        {1024, 768, true, 12064, 9060, 1648, 0},
        {2048, 768, true, 15360, 5778, 0, 1641},
        // Single precision decides the last twip: double precision would give 15359.
        {1134, 600, true, 15360, 8152, 0, 454},
    };
    for (const auto& c : cases) {
        const auto size = fitting::fit(boxTwips(c.pixelWidth), boxTwips(c.pixelHeight), 0, 15360, 9060);
        EXPECT_EQ(size.scaled, c.scaled) << c.pixelWidth << "x" << c.pixelHeight;
        EXPECT_EQ(size.width, c.width) << c.pixelWidth << "x" << c.pixelHeight;
        EXPECT_EQ(size.height, c.height) << c.pixelWidth << "x" << c.pixelHeight;
        EXPECT_EQ(fitting::centred(static_cast<float>(size.width), 0, 15360), c.left);
        EXPECT_EQ(fitting::centred(static_cast<float>(size.height), 0, 9060), c.top);
    }
}

TEST(Fitting, OddFreeSpaceGivesTheExtraTwipToTheRight) {
    EXPECT_EQ(fitting::centred(15360 - 4035, 0, 15360), 2017);
}

TEST(Fitting, MarginsShrinkTheAreaAndOffsetThePosition) {
    const auto exact = fitting::fit(15360 - 600, 9060 - 600, 300, 15360, 9060);
    EXPECT_FALSE(exact.scaled);
    EXPECT_EQ(fitting::centred(static_cast<float>(exact.width), 300, 15360), 300);
    EXPECT_EQ(fitting::centred(static_cast<float>(exact.height), 300, 9060), 300);
}

TEST(Fitting, NoAvailableHeight) {
    // Too wide as well: the width quotient alone scales, and the picture reaches into the margins.
    const auto wide = fitting::fit(30720, 9060, 4530, 15360, 9060);
    EXPECT_TRUE(wide.scaled);
    EXPECT_EQ(wide.width, 6300);
    EXPECT_EQ(wide.height, 1858);
    EXPECT_EQ(fitting::centred(static_cast<float>(wide.height), 4530, 9060), 3601);
    // Not too wide: nothing is left of it.
    const auto narrow = fitting::fit(600, 600, 4530, 15360, 9060);
    EXPECT_EQ(narrow.width, 0);
    EXPECT_EQ(narrow.height, 0);
}

TEST(Fitting, AMarginWhoseDoubleLeavesSixteenBitsOverflows) {
    EXPECT_THROW(fitting::fit(100, 100, 20000, 15360, 9060), forms::RuntimeError);
}
