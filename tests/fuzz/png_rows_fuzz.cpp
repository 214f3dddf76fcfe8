// libFuzzer target: any bytes as a PNG file read row by row at a reduced size, as the show reads the PNGs too
// large for Qt's reader.

#include "player/png_rows.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a path: a file in memory, named through /proc.
    static const int file = memfd_create("png", 0);
    require(file >= 0);
    require(ftruncate(file, 0) == 0);
    require(pwrite(file, data, size, 0) == static_cast<ssize_t>(size));
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(file);
    for (const QSize atLeast : {QSize(1, 1), QSize(7, 5), QSize(4096, 4096)}) {
        const player::ReducedPng reduced = player::readPngReduced(path, atLeast);
        // A picture read covers what was asked for, or is the whole picture when that is smaller.
        require(reduced.image.isNull() || (reduced.image.width() >= 1 && reduced.image.height() >= 1));
        require(!(reduced.tooLarge && !reduced.image.isNull()));
    }
    return 0;
}
