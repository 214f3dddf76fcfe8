#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// What the caption label shows of a slide's caption: the font size from the script, and no more text than
// the band can ever show.
namespace caption {

// The caption label's own size in points, as the window lays it out.
inline constexpr double kDesignSize = 9.75;

// The largest size drawn, in points. The four-character column writes at most 9999 as a whole number;
// only an exponent ("9e99") goes beyond, and such a size would overflow the pixel size of the font. Laying
// out and painting a caption costs the same at 9999 points as at 9.75 (about 30 ms for the first paint of a
// 280-character caption, either way), so nothing below this needs a limit.
inline constexpr double kLargestSize = 9999;

// The height of one line of text (ascent plus descent) per pixel of font size: at most 1.2 for the caption
// fonts (Liberation Sans, DejaVu Sans) at any size.
inline constexpr double kLineHeightPerPixel = 1.2;

// Points for a size from the script: the design size when it is not a positive number, else the size as
// written up to kLargestSize. A size above the band is drawn as written; the band shows what fits.
double fontSize(double scriptSize);

// True when one line of the caption at this size is taller than a label of this height (twips).
bool tallerThanLabel(double points, int labelHeightTwips);

// The largest number of characters a label of this size (twips) can ever show: no font draws a character
// in less than one pixel.
qsizetype maxShownLength(int labelWidthTwips, int labelHeightTwips);

// The caption cut to what the label can ever show, at a whole character; unchanged when it is shorter.
QString shownText(const QString& text, int labelWidthTwips, int labelHeightTwips);

// The font the caption label draws a caption in, at a size from the script and the window's zoom.
QFont captionFont(double scriptSize, bool bold, double zoom = 1.0);

// How much of a caption the label shows, laid out as the label lays it out (word wrap, line ends as
// breaks, from the top): the lines that lie wholly inside it and the characters on them.
struct Measure {
    int lines = 0;                 // lines of the whole caption
    int shownLines = 0;            // lines wholly inside the label
    qsizetype characters = 0;      // characters of the caption, each line end as one
    qsizetype shownCharacters = 0; // characters on the shown lines, counted alike
    bool tooWide = false;          // a shown line is wider than the label: a word longer than the band
    double height = 0;             // of the whole caption, pixels
    bool cut() const { return shownLines < lines || tooWide; }
};
Measure measure(const QString& text, const QFont& font, QSize labelPixels);

} // namespace caption
