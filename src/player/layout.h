#pragma once

#include "forms/basic.h"

// Where the show lies in the main window, stated once for the window, the picture pipeline and the script
// checker. Geometry is in twips (15 to a pixel at zoom 1).
namespace layout {

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

// The client area of both windows (1016 × 729 pixels), laid out for a 1024 × 768 screen.
inline constexpr int kClientWidth = 15240;
inline constexpr int kClientHeight = 10935;

// The show area: 1024 × 604 pixels below the playback bar, and the margin kept free inside it.
inline constexpr forms::Integer kAreaWidth = 15360;
inline constexpr forms::Integer kAreaHeight = 9060;
inline constexpr forms::Integer kMargin = 0;
inline constexpr int kAreaTop = 400;

// The caption band below the show area, and the caption label inside it (relative to the band).
inline constexpr Rect kCaptionBand{0, 9500, 15360, 1260};
inline constexpr Rect kCaptionLabel{8340, -10, 7005, 1260};

// The measuring box shows a picture inside a sunken border of this many pixels a side.
inline constexpr int kMeasuringBorder = 2;

} // namespace layout
