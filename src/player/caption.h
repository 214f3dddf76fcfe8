#pragma once

#include <QString>

// What the caption label shows of a slide's caption: a font size that can be read in the caption band, and
// no more text than the band can ever show.
namespace caption {

// The caption label's own size in points, as the window lays it out.
inline constexpr double kDesignSize = 9.75;

// The height of one line of text (ascent plus descent) per pixel of font size: at most 1.2 for the caption
// fonts (Liberation Sans, DejaVu Sans) at any size, small sizes rounding up the most.
inline constexpr double kLineHeightPerPixel = 1.2;

// Points for a size from the script: the design size when it is not a positive number, and at most the
// size at which one line of the caption fits the label's height (twips).
double fontSize(double scriptSize, int labelHeightTwips);

// The largest number of characters a label of this size (twips) can ever show: no font draws a character
// in less than one pixel.
qsizetype maxShownLength(int labelWidthTwips, int labelHeightTwips);

// The caption cut to what the label can ever show, at a whole character; unchanged when it is shorter.
QString shownText(const QString& text, int labelWidthTwips, int labelHeightTwips);

} // namespace caption
