#include "script/slide_line.h"

#include "forms/basic.h"

namespace slideline {

QString recordNumber(int n) {
    return (QStringLiteral("00") + QString::number(n)).right(3);
}

QString build(int n, const Record& record) {
    QString line = recordNumber(n) + QStringLiteral("  ");
    line.reserve(kFixedLength + record[9].size());
    for (std::size_t i = 0; i < kWidths.size(); ++i)
        line += record[i].leftJustified(kWidths[i], u' ', true);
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
