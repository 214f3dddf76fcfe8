#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace forms {

// Whole numbers of the window state are 16-bit signed; a result outside their range is the overflow error.
using Integer = std::int16_t;

Integer checked16(long long value);

// Trim(): removes leading and trailing spaces only (tabs and other white space stay).
QString trimSpaces(QStringView text);

// Text in German quotation marks („…“), as the program's messages name a file or a value.
QString quoted(const QString& text);

// Text with its line ends (CR LF, LF CR, CR) as the line feeds a label breaks its lines at.
QString displayLines(const QString& text);

// Val(): the leading number of a text; white space is skipped, the decimal point is '.', an optional
// exponent follows E or D. A text without a number gives 0.
double val(QStringView text);

} // namespace forms
