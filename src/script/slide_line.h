#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The slide line: the fixed-column form in which the slide list holds one record of a demo script.
//
//   columns 1-3     record number, three digits (wraps at 1000)
//   columns 4-5     two spaces
//   columns 6-79    fields 1 to 9, each left-aligned in its width, filled with spaces and cut
//   column 80 on    field 10, the caption text, exactly as read
namespace slideline {

inline constexpr int kFieldCount = 10;
inline constexpr std::array<int, 9> kWidths = {15, 7, 7, 4, 8, 12, 12, 3, 6};
inline constexpr int kFixedLength = 79;

// 1-based columns of the fields the player reads.
inline constexpr int kPictureColumn = 6, kPictureWidth = 15;
inline constexpr int kFontSizeColumn = 35, kFontSizeWidth = 4;
inline constexpr int kBoldColumn = 39, kBoldWidth = 8;

using Record = std::array<QString, kFieldCount>;

// "00" followed by n ≥ 0, of which the last three characters stay: 1 → "001", 1000 → "000".
QString recordNumber(int n);

QString build(int n, const Record& record);

// The picture name that the slide line built from a record with this first field holds: what fits in its
// column, spaces at both ends removed.
QString pictureName(const QString& field);

// What the player takes from a slide line.
struct Slide {
    QString pictureName; // spaces at both ends removed
    double fontSize;     // leading number of the column, 0 without one
    bool bold;           // the column reads "wahr" in any mix of case
    QString caption;     // everything after column 79, spaces kept
};

Slide parse(const QString& line);

} // namespace slideline
