#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace player {

// Reads a PNG that Qt's reader refuses as too large (16-bit samples are decoded whole there, so a 4200 ×
// 4200 picture already exceeds its 128 MB limit) row by row with libpng, 8 bits a sample, averaging
// squares of whole pixels while reading: memory stays within the reduced picture and two rows. The result
// covers `atLeast` (pixels, in the file's own orientation) and is at most twice its size a side, in
// ARGB32 premultiplied or RGB32. Files that libpng refuses (a damaged checksum, data cut short) give a null
// image; so do interlaced pictures, which cannot be read row by row, and those are `tooLarge`.
struct ReducedPng {
    QImage image;
    bool tooLarge = false;
};
ReducedPng readPngReduced(const QString& path, QSize atLeast);

} // namespace player
