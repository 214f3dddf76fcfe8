#include "player/caption.h"

#include "forms/twips.h"

#include <algorithm>
#include <cmath>

namespace caption {

double fontSize(double scriptSize, int labelHeightTwips) {
    if (!(scriptSize > 0))
        return kDesignSize;
    const double heightPixels = static_cast<double>(labelHeightTwips) / forms::kTwipsPerPixel;
    const double largestPixels = std::max(1.0, std::floor(heightPixels / kLineHeightPerPixel));
    // 72 points are 96 pixels; the label rounds points to whole pixels.
    return std::min(scriptSize, largestPixels * 72.0 / 96.0);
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
