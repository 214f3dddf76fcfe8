// How far a window is scaled down to fit a screen's usable area.

#include "forms/form.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* what;
    QSize usable; // pixels
    double zoom;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class ShrinkZoom : public ::testing::TestWithParam<FitCase> {};

// The main window: a client area of 15240 × 10935 twips (1016 × 729 pixels) in a frame of 8 × 27 pixels.
TEST_P(ShrinkZoom, ScalesTheClientAreaSoTheFramedWindowFits) {
    const FitCase& c = GetParam();
    const double zoom = forms::shrinkZoom(c.usable, QSize(8, 27), 15240, 10935);
    EXPECT_DOUBLE_EQ(zoom, c.zoom) << c.what;
    EXPECT_LE(1016 * zoom + 8, c.usable.width() + 1e-9) << c.what;
    EXPECT_LE(729 * zoom + 27, c.usable.height() + 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShrinkZoom,
    ::testing::Values(FitCase{"the screen it was laid out for", QSize(1024, 768), 1.0},
                      FitCase{"exactly the window", QSize(1024, 756), 1.0},
                      FitCase{"larger", QSize(1920, 1080), 1.0},
                      FitCase{"800 × 600: the width decides", QSize(800, 600), 792.0 / 1016.0},
                      FitCase{"1920 × 1080 at 150 %: the height decides", QSize(1280, 720), 693.0 / 729.0},
                      FitCase{"under a 32-pixel panel", QSize(1024, 736), 709.0 / 729.0}));

} // namespace
