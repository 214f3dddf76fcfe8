#pragma once

#include <QSize>

#include <algorithm>
#include <cmath>

namespace forms {

// Geometry is kept in twips: 1440 to the inch, 15 to a pixel at 96 dots per inch. A window's zoom factor
// scales the pixels uniformly (1: the layout's own size).
inline constexpr int kTwipsPerPixel = 15;

// The standard sunken border of a picture box: two rings of one pixel each, a side.
inline constexpr int kSunkenBorderPixels = 2;

inline int twipsToPixels(double twips, double zoom = 1.0) {
    return static_cast<int>(std::lround(twips * zoom / kTwipsPerPixel));
}

inline constexpr int pixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// A length of the layout's own pixels (a border, a line) at a zoom factor; never thinner than one pixel
// when it has a length at all.
inline int scaledPixels(int pixels, double zoom) {
    const int scaled = static_cast<int>(std::lround(pixels * zoom));
    return pixels > 0 && scaled < 1 ? 1 : scaled;
}

// Font sizes are points at 96 dpi, so the layout does not move with the desktop's dpi setting.
inline int pointsToPixels(double points, double zoom = 1.0) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0 * zoom));
}

// The largest zoom factor at which a client area of the given size in twips fits into `available` pixels.
inline double fitZoom(QSize available, int clientWidth, int clientHeight) {
    if (available.isEmpty() || clientWidth <= 0 || clientHeight <= 0)
        return 1.0;
    return std::min(available.width() * double(kTwipsPerPixel) / clientWidth,
                    available.height() * double(kTwipsPerPixel) / clientHeight);
}

} // namespace forms
