#pragma once

#include "forms/basic.h"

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

} // namespace fitting
