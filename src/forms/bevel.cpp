/*
 * Paints the classic two-ring 3-D border. Each ring is four filled strips, and the inner ring is
 * drawn inside the outer one.
 */
#include "forms/bevel.h"

#include "forms/twips.h"

#include <QPainter>

namespace forms {

namespace {

void drawRing(QPainter& painter, const QRect& r, int thickness, const BevelRing& ring) {
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The thickness is clamped to the rectangle so that a narrow rectangle never produces strips
    // of negative size.
    const int t = std::min({thickness, r.width(), r.height()});
    painter.fillRect(QRect(r.left(), r.top(), r.width() - t, t), ring.topLeft);
    painter.fillRect(QRect(r.left(), r.top(), t, r.height() - t), ring.topLeft);
    // The lower and right strips run the full length, while the upper and left strips stop `t`
    // short. This way the lower and right colours own the corners.
    painter.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), ring.bottomRight);
    painter.fillRect(QRect(r.right() - t + 1, r.top(), t, r.height()), ring.bottomRight);
}

} // namespace

int bevelWidth(double zoom) {
    return scaledPixels(2, zoom);
}

void drawBevel(QPainter& painter, const QRect& rect, double zoom, const BevelRing& outer,
               const BevelRing& inner) {
    // Each ring ends where its scaled layout pixel ends, so the two together are as thick as two pixels.
    const int outerWidth = scaledPixels(1, zoom);
    drawRing(painter, rect, outerWidth, outer);
    const QRect rest = rect.adjusted(outerWidth, outerWidth, -outerWidth, -outerWidth);
    // The inner ring takes whatever the total border width leaves after the outer ring, but never
    // less than one pixel.
    drawRing(painter, rest, std::max(1, bevelWidth(zoom) - outerWidth), inner);
}

} // namespace forms
