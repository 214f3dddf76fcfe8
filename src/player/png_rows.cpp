#include "player/png_rows.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

namespace player {

namespace {

// The largest reduced picture made, in bytes: Qt's own limit for a decoded picture.
constexpr qint64 kLargestResult = 128LL * 1024 * 1024;

// Everything that outlives a libpng error: libpng reports errors by longjmp, which must not cross an object
// with a destructor, so they live here, outside the function that calls setjmp.
struct Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QSize atLeast;
    bool tooLarge = false;
    std::vector<png_byte> row;
    std::vector<quint32> sums; // per reduced pixel of the row being gathered: premultiplied B, G, R and A
    QImage result;

    ~Reading() {
        png_destroy_read_struct(&png, &info, nullptr);
        if (file)
            std::fclose(file);
    }
};

void addRow(const png_byte* pixels, int width, int factor, quint32* sums) {
    for (int x = 0; x < width; ++x, pixels += 4) {
        quint32* sum = sums + static_cast<std::ptrdiff_t>(x / factor) * 4;
        const quint32 alpha = pixels[3];
        for (int c = 0; c < 3; ++c)
            sum[c] += (pixels[c] * alpha + 127) / 255;
        sum[3] += alpha;
    }
}

void writeRow(const quint32* sums, int sourceWidth, int factor, int rows, QRgb* out, int outWidth) {
    for (int x = 0; x < outWidth; ++x, sums += 4) {
        const quint32 count = static_cast<quint32>(std::min(factor, sourceWidth - x * factor) * rows);
        const auto mean = [&](int c) { return (sums[c] + count / 2) / count; };
        out[x] = qRgba(static_cast<int>(mean(2)), static_cast<int>(mean(1)), static_cast<int>(mean(0)),
                       static_cast<int>(mean(3)));
    }
}

// libpng's own handlers print to stderr; a picture it refuses is reported by the caller instead.
void giveUp(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void ignore(png_structp /*png*/, png_const_charp /*message*/) {}

// Called with no object of its own that has a destructor (see Reading). False when libpng gave up.
bool readRows(Reading& r) {
    if (setjmp(png_jmpbuf(r.png)))
        return false;
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    const int width = static_cast<int>(png_get_image_width(r.png, r.info));
    const int height = static_cast<int>(png_get_image_height(r.png, r.info));
    const int colourType = png_get_color_type(r.png, r.info);
    if (width <= 0 || height <= 0)
        return false;
    if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) {
        r.tooLarge = true;
        return false;
    }
    const bool alpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(r.png, r.info, PNG_INFO_tRNS);

    // Every kind of PNG as 8-bit blue, green, red, alpha, the order of a QRgb in memory on this platform. No
    // gamma correction: Qt's reader applies none either.
    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_bgr(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4)
        return false;

    const int factor = std::max(
        1, std::min(width / std::max(1, r.atLeast.width()), height / std::max(1, r.atLeast.height())));
    const int outWidth = (width + factor - 1) / factor;
    const int outHeight = (height + factor - 1) / factor;
    if (qint64(outWidth) * outHeight * 4 > kLargestResult) {
        r.tooLarge = true;
        return false;
    }
    r.result =
        QImage(outWidth, outHeight, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (r.result.isNull())
        return false;
    r.row.resize(static_cast<std::size_t>(width) * 4);
    r.sums.assign(static_cast<std::size_t>(outWidth) * 4, 0);
    for (int y = 0; y < height; ++y) {
        png_read_row(r.png, r.row.data(), nullptr);
        addRow(r.row.data(), width, factor, r.sums.data());
        const int rows = y % factor + 1;
        if (rows == factor || y == height - 1) {
            writeRow(r.sums.data(), width, factor, rows,
                     reinterpret_cast<QRgb*>(r.result.scanLine(y / factor)), outWidth);
            std::fill(r.sums.begin(), r.sums.end(), 0);
        }
    }
    png_read_end(r.png, nullptr);
    return true;
}

} // namespace

ReducedPng readPngReduced(const QString& path, QSize atLeast) {
    Reading r;
    r.atLeast = atLeast;
    r.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!r.file)
        return {};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, giveUp, ignore);
    if (!r.png)
        return {};
    r.info = png_create_info_struct(r.png);
    if (!r.info || !readRows(r))
        return {{}, r.tooLarge};
    return {std::move(r.result), false};
}

} // namespace player
