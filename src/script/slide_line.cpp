#include "script/slide_line.h"

#include "forms/basic.h"

#include <algorithm>

namespace slideline {

namespace {

// How much of `field` stands in a column `width` characters wide: cut to the width, but never between the
// two halves of a character outside the basic plane.
QStringView columnPart(QStringView field, int width) {
    qsizetype length = std::min<qsizetype>(field.size(), width);
    if (length < field.size() && length > 0 && field[length - 1].isHighSurrogate())
        --length;
    return field.first(length);
}

// The last three digits of n ≥ 0, with leading zeros: what "00" followed by n keeps of its last three
// characters.
void writeRecordNumber(int n, QChar* out) {
    const int last = n % 1000;
    out[0] = QChar(u'0' + last / 100);
    out[1] = QChar(u'0' + last / 10 % 10);
    out[2] = QChar(u'0' + last % 10);
}

} // namespace

QString recordNumber(int n) {
    QString number(3, Qt::Uninitialized);
    writeRecordNumber(n, number.data());
    return number;
}

QString build(int n, const Record& record) {
    // Written into one buffer of the final length: a long script builds ten thousand of these at a click.
    QString line(kFixedLength + record[9].size(), Qt::Uninitialized);
    QChar* out = line.data();
    writeRecordNumber(n, out);
    out = std::fill_n(out + 3, 2, u' ');
    for (std::size_t i = 0; i < kWidths.size(); ++i) {
        const QStringView part = columnPart(record[i], kWidths[i]);
        out = std::fill_n(std::copy(part.begin(), part.end(), out), kWidths[i] - part.size(), u' ');
    }
    std::copy(record[9].begin(), record[9].end(), out);
    return line;
}

QString pictureName(const QString& field) {
    return forms::trimSpaces(columnPart(field, kPictureWidth));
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
