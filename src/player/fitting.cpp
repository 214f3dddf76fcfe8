#include "player/fitting.h"

#include "forms/twips.h"

#include <cmath>

namespace fitting {

using forms::checked16;

static forms::Integer available(forms::Integer areaSize, forms::Integer margin) {
    return checked16(areaSize - checked16(2 * margin));
}

Size fit(float pw, float ph, forms::Integer margin, forms::Integer areaWidth, forms::Integer areaHeight) {
    float heightFactor = 1;
    float widthFactor = 1;
    bool scaled = false;
    if (ph > available(areaHeight, margin)) {
        heightFactor = static_cast<float>(available(areaHeight, margin)) / ph;
        widthFactor = heightFactor;
        scaled = true;
    }
    if (pw > available(areaWidth, margin)) {
        const float q = static_cast<float>(available(areaWidth, margin)) / pw;
        // The smaller quotient wins; a width factor of 0 (no height available) gives the width its say.
        if (q <= widthFactor || widthFactor == 0)
            widthFactor = q;
        heightFactor = widthFactor;
        scaled = true;
    }
    const float height = ph * heightFactor;
    const float width = pw * widthFactor;
    return {static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height)), scaled};
}

int centred(float size, forms::Integer margin, forms::Integer areaSize) {
    const float free = static_cast<float>(areaSize) - size - static_cast<float>(checked16(2 * margin));
    return static_cast<int>(std::floor(free / 2 + static_cast<float>(margin)));
}

Placement place(QSize natural, const Area& area) {
    using forms::pixelsToTwips;
    const int border = 2 * forms::kSunkenBorderPixels;
    const Size size = fit(static_cast<float>(pixelsToTwips(natural.width() + border)),
                          static_cast<float>(pixelsToTwips(natural.height() + border)), area.margin,
                          area.width, area.height);
    return {{centred(static_cast<float>(size.width), area.margin, area.width),
             centred(static_cast<float>(size.height), area.margin, area.height), size.width, size.height},
            size.scaled};
}

QSize shownPixels(QSize natural, const Placement& placement, double zoom) {
    using forms::twipsToPixels;
    if (!placement.scaled)
        return {forms::scaledPixels(natural.width(), zoom), forms::scaledPixels(natural.height(), zoom)};
    const layout::Rect& r = placement.rect;
    return {twipsToPixels(r.left + r.width, zoom) - twipsToPixels(r.left, zoom),
            twipsToPixels(r.top + r.height, zoom) - twipsToPixels(r.top, zoom)};
}

} // namespace fitting
