#include "player/caption.h"

#include "forms/basic.h"
#include "forms/font.h"
#include "forms/twips.h"

#include <QFontMetricsF>
#include <QTextLayout>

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

QFont captionFont(double scriptSize, bool bold, double zoom) {
    return forms::toQFont({QStringLiteral("Arial"), fontSize(scriptSize), bold}, zoom);
}

Measure measure(const QString& text, const QFont& font, QSize labelPixels) {
    // As a plain-text label with word wrap draws its text: line ends become line separators, each line
    // after the first is set one leading below the last and on a whole pixel, and a line is as high as
    // its ascent and descent, not rounded.
    QString lines = forms::displayLines(text);
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();

    Measure result;
    result.characters = lines.size();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(labelPixels.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        ++result.lines;
        if (height <= labelPixels.height() && result.shownLines == result.lines - 1) {
            ++result.shownLines;
            result.shownCharacters = line.textStart() + line.textLength();
            result.tooWide = result.tooWide || line.naturalTextWidth() > labelPixels.width();
        }
    }
    layout.endLayout();
    result.height = std::max<qreal>(height, 0);
    return result;
}

} // namespace caption
