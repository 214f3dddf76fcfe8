#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace forms {

// The two colours of one ring of a 3-D border: the upper and left edges, and the lower and right edges
// (which own the two corners where they meet the others).
struct BevelRing {
    QColor topLeft;
    QColor bottomRight;
};

// Draws a classic border of two rings of one layout pixel each, outer ring first, at the inner edge of
// `rect`; at a zoom factor each ring is as thick as its scaled pixel.
void drawBevel(QPainter& painter, const QRect& rect, double zoom, const BevelRing& outer,
               const BevelRing& inner);

// How thick that border is on screen, in pixels.
int bevelWidth(double zoom);

} // namespace forms
