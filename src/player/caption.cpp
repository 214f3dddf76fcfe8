#include "player/caption.h"

#include "forms/twips.h"

#include <algorithm>
#include <cmath>

namespace caption {

double fontSize(double scriptSize) {
    if (!(scriptSize > 0))
        return kDesignSize;
    return std::min(scriptSize, kLargestSize);
}

bool tallerThanLabel(double points, int labelHeightTwips) {
    const double labelPixels = static_cast<double>(labelHeightTwips) / forms::kTwipsPerPixel;
    return points * 96.0 / 72.0 * kLineHeightPerPixel > labelPixels;
}

qsizetype maxShownLength(int labelWidthTwips, int labelHeightTwips) {
    const auto pixels = [](int twips) {
        return static_cast<qsizetype>(std::max(1, twips / forms::kTwipsPerPixel));
    };
    return pixels(labelWidthTwips) * pixels(labelHeightTwips);
}

QString shownText(const QString& text, int labelWidthTwips, int labelHeightTwips) {
    qsizetype length = maxShownLength(labelWidthTwips, labelHeightTwips);
    if (text.size() <= length)
        return text;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.first(length);
}

} // namespace caption
