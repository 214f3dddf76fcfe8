#pragma once

#include "forms/basic.h"
#include "player/layout.h"

#include <QSize>

// Fitting a slide picture into the show area. Sizes are twips; the picture's size is that of the measuring
// box, picture plus its 2-pixel border a side. Quotients and products are single precision, as the classic
// runtime computed them: that decides the last twip.
namespace fitting {

struct Size {
    int width;
    int height;
    bool scaled; // the picture was too large and has to be stretched to this size
};

// Never enlarges: a picture larger than the show area less `margin` on every side is scaled down by one
// factor for both directions, to the largest size that fits.
Size fit(float pictureWidth, float pictureHeight, forms::Integer margin, forms::Integer areaWidth,
         forms::Integer areaHeight);

// The left (or top) position that centres a size in the show area's width (or height); the odd twip goes
// to the right (or below).
int centred(float size, forms::Integer margin, forms::Integer areaSize);

// The show area a picture is fitted into, twips.
struct Area {
    forms::Integer margin = layout::kMargin;
    forms::Integer width = layout::kAreaWidth;
    forms::Integer height = layout::kAreaHeight;

    bool operator==(const Area&) const = default;
};

// Where the display control lands for a picture of `natural` pixels: its rectangle in twips inside the
// show area, and whether the picture is stretched to it. A picture that fits is drawn at its natural size
// from the control's corner.
struct Placement {
    layout::Rect rect;
    bool scaled;
};
Placement place(QSize natural, const Area& area = {});

// The pixels a placed picture covers on screen at a zoom factor: a stretched one the control's size, with
// each edge rounded to pixels as every control's is; one that fits its natural size at that zoom.
QSize shownPixels(QSize natural, const Placement& placement, double zoom = 1.0);

} // namespace fitting
