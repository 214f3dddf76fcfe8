#include "script/slide_line.h"

#include "forms/basic.h"

#include <algorithm>

namespace slideline {

namespace {

// Left-aligned in `width` columns: cut to the width, but never between the two halves of a character
// outside the basic plane, then filled with spaces.
void appendColumn(QString& line, const QString& field, int width) {
    qsizetype length = std::min<qsizetype>(field.size(), width);
    if (length < field.size() && length > 0 && field[length - 1].isHighSurrogate())
        --length;
    line += QStringView(field).first(length);
    line.resize(line.size() + (width - length), u' ');
}

} // namespace

QString recordNumber(int n) {
    return (QStringLiteral("00") + QString::number(n)).right(3);
}

QString build(int n, const Record& record) {
    QString line = recordNumber(n) + QStringLiteral("  ");
    line.reserve(kFixedLength + record[9].size());
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        appendColumn(line, record[i], kWidths[i]);
    return line + record[9];
}

Slide parse(const QString& line) {
    const auto column = [&](int first, int width) { return QStringView(line).mid(first - 1, width); };
    return {
        forms::trimSpaces(column(kPictureColumn, kPictureWidth)),
        forms::val(forms::trimSpaces(column(kFontSizeColumn, kFontSizeWidth))),
        forms::trimSpaces(column(kBoldColumn, kBoldWidth)).toLower() == u"wahr",
        line.mid(kFixedLength),
    };
}

} // namespace slideline
