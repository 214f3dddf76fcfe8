#include "player/picture_pipeline.h"

#include "support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <sys/stat.h>

using player::PicturePipeline;
using player::ShowArea;

namespace {

const ShowArea kArea{};

// A JPEG whose EXIF data says the camera was held upright (orientation 6: turn 90° clockwise to view).
QByteArray uprightJpeg(const QImage& stored) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 95);
    const QByteArray exif = QByteArray::fromHex("FFE10022"                 // APP1, 34 bytes
                                                "457869660000"             // "Exif" and two zero bytes
                                                "4D4D002A00000008"         // big-endian TIFF, first IFD at 8
                                                "0001"                     // one entry:
                                                "011200030000000100060000" // orientation, SHORT, 1, 6
                                                "00000000");               // no further IFD
    return jpeg.left(2) + exif + jpeg.mid(2);
}

QImage halves(int width, int height, QColor first, QColor second) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(first);
    QPainter(&image).fillRect(width / 2, 0, width - width / 2, height, second);
    return image;
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

// Pictures of every kind show one checker, in squares of 96 × 64 pixels stepping one colour on to the
// right and down: a scaling, orientation or row-length fault moves or smears the squares' edges.
constexpr int kSquareWidth = 96;
constexpr int kSquareHeight = 64;

QImage checker(QSize size, const QList<QRgb>& colours, int used) {
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(colours);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = static_cast<uchar>((x / kSquareWidth + y / kSquareHeight) % used);
    }
    return image;
}

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(QByteArray& bytes, quint32 value, int length) {
    for (int i = length - 1; i >= 0; --i)
        bytes.append(static_cast<char>(value >> (8 * i)));
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    appendBigEndian(chunk, static_cast<quint32>(data.size()), 4);
    const QByteArray typed = type + data;
    chunk += typed;
    appendBigEndian(chunk, crc32(typed), 4);
    return chunk;
}

enum PngColour { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// A PNG of any colour type and bit depth, written chunk by chunk (Qt writes only some): the checker's
// indices for a palette, else its colours, grey taken from red. In grey or RGB without an alpha channel,
// a fully transparent colour is named in a tRNS chunk.
QByteArray png(const QImage& picture, PngColour colour, int depth) {
    const QList<QRgb> colours = picture.colorTable();
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(picture.width()), 4);
    appendBigEndian(header, static_cast<quint32>(picture.height()), 4);
    header += static_cast<char>(depth);
    header += static_cast<char>(colour);
    header += QByteArray(3, '\0'); // deflate, adaptive filters, not interlaced
    QByteArray extra;
    if (colour == Palette) {
        QByteArray palette, alpha;
        for (const QRgb c : colours) {
            appendBigEndian(palette, static_cast<quint32>(c & 0xFFFFFF), 3);
            alpha += static_cast<char>(qAlpha(c));
        }
        extra = pngChunk("PLTE", palette);
        if (picture.hasAlphaChannel())
            extra += pngChunk("tRNS", alpha);
    }
    const auto sample = [depth](int value) {
        return static_cast<quint32>(depth == 16 ? value * 257 : value);
    };
    if (colour == Grey || colour == Rgb) {
        for (const QRgb c : colours) {
            if (qAlpha(c) != 0)
                continue;
            QByteArray key;
            for (const int value : colour == Grey ? QList{qRed(c)} : QList{qRed(c), qGreen(c), qBlue(c)})
                appendBigEndian(key, sample(value), 2);
            extra += pngChunk("tRNS", key);
        }
    }
    QByteArray rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows += '\0'; // no filter
        quint32 bits = 0;
        int count = 0;
        const auto put = [&](quint32 value) {
            if (depth >= 8) {
                appendBigEndian(rows, value, depth / 8);
                return;
            }
            bits = bits << depth | value;
            count += depth;
            if (count == 8) {
                rows += static_cast<char>(bits);
                bits = 0;
                count = 0;
            }
        };
        for (int x = 0; x < picture.width(); ++x) {
            const int index = picture.pixelIndex(x, y);
            const QRgb c = colours[index];
            switch (colour) {
            case Palette:
                put(static_cast<quint32>(index));
                break;
            case Grey:
                put(sample(qRed(c)));
                break;
            case GreyAlpha:
                put(sample(qRed(c)));
                put(sample(qAlpha(c)));
                break;
            case Rgb:
            case Rgba:
                put(sample(qRed(c)));
                put(sample(qGreen(c)));
                put(sample(qBlue(c)));
                if (colour == Rgba)
                    put(sample(qAlpha(c)));
                break;
            }
        }
        if (count > 0)
            rows += static_cast<char>(bits << (8 - count));
    }
    // qCompress gives a zlib stream behind 4 bytes of length.
    return QByteArray::fromHex("89504E470D0A1A0A") + pngChunk("IHDR", header) + extra +
           pngChunk("IDAT", qCompress(rows).sliced(4)) + pngChunk("IEND", {});
}

QByteArray saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// Pictures that neither Qt nor a few lines here can write, made with ImageMagick from a PNG of the 1280 × 960
// checker in the same colours (written by png() as RGBA): `convert checker.png checker.gif` and
// `convert checker.png -colorspace CMYK -quality 95 checker-cmyk.jpg`.
QByteArray stored(const char* name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/pictures/") +
               QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first pixel, at least `inside` pixels within a square of the checker, in which `shown` differs from
// `expected` by more than `tolerance` in a channel; empty when none does.
std::string difference(const QImage& shown, const QImage& expected, QSize natural, int inside,
                       int tolerance) {
    const QImage compared = shown.convertToFormat(expected.format());
    // How far a pixel's centre lies from the nearest edge of a square, in the pixels shown.
    const auto fromEdge = [](int at, int length, int naturalLength, int square) {
        const double position = std::fmod((at + 0.5) * naturalLength / length, square);
        return std::min(position, square - position) * length / naturalLength;
    };
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        if (fromEdge(y, expected.height(), natural.height(), kSquareHeight) < inside)
            continue;
        const auto* seen = reinterpret_cast<const QRgb*>(compared.constScanLine(y));
        const auto* wanted = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (fromEdge(x, expected.width(), natural.width(), kSquareWidth) < inside)
                continue;
            const QRgb a = seen[x], b = wanted[x];
            if (std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
                std::abs(qBlue(a) - qBlue(b)) > tolerance || std::abs(qAlpha(a) - qAlpha(b)) > tolerance) {
                if (count++ == 0)
                    first = QStringLiteral("at %1,%2: %3 instead of %4")
                                .arg(x)
                                .arg(y)
                                .arg(a, 8, 16, QLatin1Char('0'))
                                .arg(b, 8, 16, QLatin1Char('0'))
                                .toStdString();
            }
        }
    }
    return count == 0 ? std::string() : first + " (" + std::to_string(count) + " pixels differ)";
}

} // namespace

// Device pixels a picture is decoded to: its natural size when it fits, else the size the fitting gives
// the display control (edges rounded as the control's are), at the window's zoom, times the device pixel
// ratio.
TEST(Pictures, ShownSize) {
    const struct {
        QSize natural;
        double zoom;
        double ratio;
        QSize shown;
    } cases[] = {
        {{640, 480}, 1, 1, {640, 480}},      {{640, 480}, 1, 2, {1280, 960}},
        {{640, 480}, 1.5, 1, {960, 720}},    {{1020, 600}, 1, 1, {1020, 600}},
        {{1024, 768}, 1, 1, {804, 604}},     {{4000, 3000}, 1, 1, {805, 604}},
        {{4000, 3000}, 1, 1.5, {1208, 906}}, {{4000, 3000}, 1.5, 1, {1208, 906}},
        {{7000, 5000}, 1, 1, {846, 604}},    {{2048, 768}, 1, 1, {1024, 386}}, // edges at 1641 and 7419 twips
    };
    for (const auto& c : cases) {
        const ShowArea area{{}, c.zoom, c.ratio};
        EXPECT_EQ(player::shownSize(c.natural, area), c.shown)
            << c.natural.width() << "x" << c.natural.height() << " at " << c.zoom << " and " << c.ratio;
    }
}

TEST(Pictures, LargePhotosAreDecodedAtTheSizeShownAndUprightPhotosStandUp) {
    ProgramFolder folder;
    // A camera photo: larger than Qt would decode at full size within its allocation limit.
    QImage photo(7000, 5000, QImage::Format_RGB32);
    photo.fill(QColor(0, 160, 0));
    ASSERT_TRUE(photo.save(folder.path() + QStringLiteral("movapics/foto.jpg"), "JPG", 50));
    photo = {};
    const auto big = player::decodePicture(folder.path() + QStringLiteral("movapics/foto.jpg"), kArea);
    EXPECT_EQ(big.natural, QSize(7000, 5000));
    EXPECT_EQ(big.image.size(), QSize(846, 604));
    EXPECT_TRUE(near(big.image.pixelColor(400, 300), QColor(0, 160, 0)));

    // Stored lying on its side: red left, blue right; shown upright: red on top, blue below.
    folder.writeFile(QStringLiteral("movapics/hoch.jpg"), uprightJpeg(halves(400, 200, Qt::red, Qt::blue)));
    const auto upright = player::decodePicture(folder.path() + QStringLiteral("movapics/hoch.jpg"), kArea);
    EXPECT_EQ(upright.natural, QSize(200, 400));
    ASSERT_EQ(upright.image.size(), QSize(200, 400));
    EXPECT_TRUE(near(upright.image.pixelColor(100, 50), Qt::red));
    EXPECT_TRUE(near(upright.image.pixelColor(100, 350), Qt::blue));
}

// JPEG is decoded at the smallest of its cheap reductions (1/2, 1/4, 1/8) that covers the size shown; other
// formats whole (they are scaled after conversion to the screen's format); nothing smaller than what is
// shown.
TEST(Pictures, DecodeSizes) {
    const struct {
        QSize natural, target;
        bool jpeg;
        QSize decoded; // invalid: the whole picture
    } cases[] = {
        {{1024, 768}, {804, 604}, true, {}},
        {{2000, 1500}, {805, 604}, true, {1000, 750}},
        {{4000, 3000}, {805, 604}, true, {1000, 750}},
        {{7000, 5000}, {846, 604}, true, {875, 625}},
        {{4001, 3001}, {500, 375}, true, {500, 375}},
        {{4001, 2999}, {480, 360}, true, {500, 374}},
        {{1024, 768}, {804, 604}, false, {}},
        {{500, 380}, {500, 380}, true, {}},
        {{600, 400}, {900, 300}, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(player::decodeSize(c.natural, c.target, c.jpeg), c.decoded)
            << c.natural.width() << "x" << c.natural.height() << " -> " << c.target.width() << "x"
            << c.target.height() << (c.jpeg ? " jpeg" : "");
    }

    // Every size asked of the JPEG reader is one it reaches at an exact eighth: the scale Qt's reader picks
    // from it, ceil(8 / min(width ratio, height ratio)) eighths, is the one the size was divided by.
    for (const int width : {1001, 1023, 2047, 3001, 4001, 4095, 6001, 7999}) {
        for (const int height : {751, 767, 1999, 2999, 3001, 4001, 5333}) {
            for (const QSize target : {QSize(120, 90), QSize(500, 374), QSize(804, 604), QSize(1516, 895)}) {
                const QSize natural(width, height);
                const QSize decoded = player::decodeSize(natural, target, true);
                if (!decoded.isValid())
                    continue;
                const double ratio =
                    std::min(double(width) / decoded.width(), double(height) / decoded.height());
                const int eighths = std::clamp(int(std::ceil(8 / ratio)), 1, 8);
                int denominator = 0;
                for (const int d : {2, 4, 8}) {
                    if (QSize(width / d, height / d) == decoded)
                        denominator = d;
                }
                EXPECT_EQ(eighths * denominator, 8) << width << "x" << height << " -> " << target.width();
                EXPECT_TRUE(decoded.width() >= target.width() && decoded.height() >= target.height());
            }
        }
    }
}

// Every kind of picture is shown as its colours converted to the screen's format and smooth-scaled would
// be: at its natural size, and scaled down (JPEG through its decoder's 1/2 reduction). Lossless kinds are
// compared in every pixel; JPEG, which blurs and rings at the squares' edges, 6 pixels or more inside them.
TEST(Pictures, EveryKindIsShownInItsOwnColoursAtItsNaturalSizeAndScaled) {
    const QRgb red = qRgb(200, 30, 40), blue = qRgb(20, 150, 220), yellow = qRgb(250, 240, 10);
    const QRgb halfBlue = qRgba(20, 150, 220, 128), clearYellow = qRgba(250, 240, 10, 0);
    const QRgb dark = qRgb(30, 30, 30), grey = qRgb(140, 140, 140), light = qRgb(230, 230, 230);
    const QRgb halfGrey = qRgba(140, 140, 140, 128), clearLight = qRgba(230, 230, 230, 0);
    const QList<QRgb> colours{red, blue, yellow}, keyed{red, blue, clearYellow},
        translucent{red, halfBlue, clearYellow}, twoColours{red, blue}, oneColour{red, qRgb(255, 255, 255)};
    const QList<QRgb> greys{dark, grey, light}, keyedGreys{dark, grey, clearLight},
        translucentGreys{dark, halfGrey, clearLight};
    using Writer = QByteArray (*)(const QImage&);
    const struct {
        const char* kind; // the file's suffix, then what it holds
        QList<QRgb> colours;
        int used; // how many of the colours the checker steps through
        Writer file;
        int inside;    // pixels compared lie this far or farther inside a square
        int tolerance; // per channel, of 255
    } cases[] = {
        {"png: 1-bit palette", twoColours, 2, [](const QImage& p) { return png(p, Palette, 1); }, 0, 2},
        // As ImageMagick writes a picture of one colour: the second palette entry is never used.
        {"png: 1-bit palette of one colour", oneColour, 1, [](const QImage& p) { return png(p, Palette, 1); },
         0, 2},
        {"png: 2-bit palette", colours, 3, [](const QImage& p) { return png(p, Palette, 2); }, 0, 2},
        {"png: 4-bit palette with transparency", translucent, 3,
         [](const QImage& p) { return png(p, Palette, 4); }, 0, 2},
        {"png: 8-bit palette", colours, 3, [](const QImage& p) { return png(p, Palette, 8); }, 0, 2},
        {"png: 8-bit palette with transparency", translucent, 3,
         [](const QImage& p) { return png(p, Palette, 8); }, 0, 2},
        {"png: 8-bit grey", greys, 3, [](const QImage& p) { return png(p, Grey, 8); }, 0, 2},
        {"png: 8-bit grey with a transparent grey", keyedGreys, 3,
         [](const QImage& p) { return png(p, Grey, 8); }, 0, 2},
        {"png: 16-bit grey", greys, 3, [](const QImage& p) { return png(p, Grey, 16); }, 0, 2},
        {"png: 16-bit grey with a transparent grey", keyedGreys, 3,
         [](const QImage& p) { return png(p, Grey, 16); }, 0, 2},
        {"png: 8-bit grey and alpha", translucentGreys, 3,
         [](const QImage& p) { return png(p, GreyAlpha, 8); }, 0, 2},
        {"png: 16-bit grey and alpha", translucentGreys, 3,
         [](const QImage& p) { return png(p, GreyAlpha, 16); }, 0, 2},
        {"png: 8-bit RGB", colours, 3, [](const QImage& p) { return png(p, Rgb, 8); }, 0, 2},
        {"png: 8-bit RGB with a transparent colour", keyed, 3, [](const QImage& p) { return png(p, Rgb, 8); },
         0, 2},
        {"png: 16-bit RGB", colours, 3, [](const QImage& p) { return png(p, Rgb, 16); }, 0, 2},
        {"png: 16-bit RGB with a transparent colour", keyed, 3,
         [](const QImage& p) { return png(p, Rgb, 16); }, 0, 2},
        {"png: 8-bit RGBA", translucent, 3, [](const QImage& p) { return png(p, Rgba, 8); }, 0, 2},
        {"png: 16-bit RGBA", translucent, 3, [](const QImage& p) { return png(p, Rgba, 16); }, 0, 2},
        {"gif: a transparent colour", keyed, 3, [](const QImage&) { return stored("checker.gif"); }, 0, 2},
        {"bmp: 24-bit", colours, 3,
         [](const QImage& p) { return saved(p.convertToFormat(QImage::Format_RGB32), "BMP"); }, 0, 2},
        {"bmp: 8-bit palette", colours, 3, [](const QImage& p) { return saved(p, "BMP"); }, 0, 2},
        {"jpg: colour", colours, 3,
         [](const QImage& p) { return saved(p.convertToFormat(QImage::Format_RGB32), "JPG"); }, 6, 6},
        {"jpg: grey", greys, 3,
         [](const QImage& p) { return saved(p.convertToFormat(QImage::Format_Grayscale8), "JPG"); }, 6, 6},
        {"jpg: CMYK", colours, 3, [](const QImage&) { return stored("checker-cmyk.jpg"); }, 6, 6},
        {"jpg: taken upright", colours, 3,
         [](const QImage& p) {
             return uprightJpeg(
                 p.convertToFormat(QImage::Format_RGB32).transformed(QTransform().rotate(-90)));
         },
         6, 6},
    };
    const ShowArea roomy{{0, 30000, 22500}, 1, 1}; // 2000 × 1500 pixels
    const ShowArea small{{0, 7680, 5760}, 1, 1};   // 512 × 384 pixels
    ProgramFolder folder;
    for (const auto& c : cases) {
        const QImage picture = checker({1280, 960}, c.colours, c.used);
        const QString kind = QString::fromUtf8(c.kind);
        const QString name = QStringLiteral("movapics/bild.") + kind.section(u':', 0, 0);
        const QByteArray file = c.file(picture);
        ASSERT_FALSE(file.isEmpty()) << c.kind;
        folder.writeFile(name, file);
        for (const ShowArea& area : {roomy, small}) {
            const QSize target = player::shownSize(picture.size(), area);
            QImage expected = picture.convertToFormat(
                picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
            if (target != picture.size())
                expected = expected.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const auto shown = player::decodePicture(folder.path() + name, area);
            const std::string at = std::string(c.kind) + " at " + std::to_string(target.width()) + "x" +
                                   std::to_string(target.height());
            EXPECT_EQ(shown.natural, picture.size()) << at;
            ASSERT_EQ(shown.image.size(), target) << at;
            EXPECT_EQ(shown.image.format(), expected.format()) << at;
            EXPECT_EQ(difference(shown.image, expected, picture.size(), c.inside, c.tolerance), "") << at;
        }
    }
}

// A picture Qt will not decode whole within its allocation limit is still shown, read at the size shown.
TEST(Pictures, APictureTooLargeToDecodeWholeIsReadAtTheSizeShown) {
    ProgramFolder folder;
    const QImage picture =
        checker({1280, 960}, {qRgb(200, 30, 40), qRgb(20, 150, 220), qRgb(250, 240, 10)}, 3);
    folder.writeFile(QStringLiteral("movapics/gross.png"), png(picture, Rgb, 8));
    const ShowArea small{{0, 7680, 5760}, 1, 1}; // 512 × 384 pixels
    const QSize target = player::shownSize(picture.size(), small);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32)
                                .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // 2 MB, where the whole picture takes 4.7 MB.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2);
    const auto shown = player::decodePicture(folder.path() + QStringLiteral("movapics/gross.png"), small);
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(shown.image.size(), target);
    EXPECT_EQ(difference(shown.image, expected, picture.size(), 0, 2), "");
}

// A 16-bit picture as cameras and screenshot tools write it: Qt decodes those whole at 8 bytes a pixel, so
// a 4200 × 4200 one (141 MB) is beyond its limit. They are read row by row at the size shown instead, in
// every colour type; an interlaced one, which cannot be read so, stays refused as too large.
TEST(Pictures, SixteenBitPicturesBeyondQtsLimitAreReadAtTheSizeShown) {
    const QRgb red = qRgb(200, 30, 40), blue = qRgb(20, 150, 220), yellow = qRgb(250, 240, 10);
    const QRgb halfBlue = qRgba(20, 150, 220, 128), clearYellow = qRgba(250, 240, 10, 0);
    const struct {
        const char* kind;
        QSize size;
        QList<QRgb> colours;
        PngColour colour;
        int limitMB; // Qt's allocation limit for the case; 0: as it is
    } cases[] = {
        {"rgb, camera size", {4200, 4200}, {red, blue, yellow}, Rgb, 0},
        {"rgba", {1280, 960}, {red, halfBlue, clearYellow}, Rgba, 4},
        {"rgb with a transparent colour", {1280, 960}, {red, blue, clearYellow}, Rgb, 4},
        {"grey", {1280, 960}, {qRgb(30, 30, 30), qRgb(140, 140, 140), qRgb(230, 230, 230)}, Grey, 4},
    };
    ProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("movapics/tief.png");
    const int limit = QImageReader::allocationLimit();
    for (const auto& c : cases) {
        const QImage picture = checker(c.size, c.colours, 3);
        folder.writeFile(QStringLiteral("movapics/tief.png"), png(picture, c.colour, 16));
        if (c.limitMB > 0)
            QImageReader::setAllocationLimit(c.limitMB);
        const auto shown = player::decodePicture(path, kArea);
        QImageReader::setAllocationLimit(limit);
        const QSize target = player::shownSize(picture.size(), kArea);
        ASSERT_EQ(shown.image.size(), target) << c.kind;
        const QImage expected =
            picture
                .convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32)
                .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(difference(shown.image, expected, picture.size(), 2, 2), "") << c.kind;
    }

    // Interlaced: the IHDR's last byte, and its checksum over type and data.
    QByteArray interlaced = png(checker({1280, 960}, {red, blue, yellow}, 3), Rgb, 16);
    interlaced[28] = 1;
    QByteArray checksum;
    appendBigEndian(checksum, crc32(QByteArrayView(interlaced).sliced(12, 17)), 4);
    interlaced.replace(29, 4, checksum);
    folder.writeFile(QStringLiteral("movapics/tief.png"), interlaced);
    QImageReader::setAllocationLimit(4);
    const auto refused = player::decodePicture(path, kArea);
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_EQ(refused.failure, player::DecodedPicture::Failure::TooLarge);
}

TEST(Pictures, WhatIsNoPictureGivesNothingAtOnce) {
    ProgramFolder folder;
    const QString pics = folder.path() + QStringLiteral("movapics/");
    ASSERT_EQ(mkfifo(QFile::encodeName(pics + QStringLiteral("rohr.jpg")).constData(), 0600), 0);
    folder.writeFile(QStringLiteral("movapics/kaputt.png"), "kein Bild");
    // A header that declares a picture far larger than any memory (2^30 × 2^30 pixels).
    folder.writeFile(QStringLiteral("movapics/riesig.png"),
                     QByteArray::fromHex("89504E470D0A1A0A0000000D49484452400000004000000008020000"
                                         "00D7F679E9"));
    for (const char* name : {"rohr.jpg", "kaputt.png", "riesig.png", "fehlt.png"}) {
        const auto decoded = player::decodePicture(pics + QString::fromUtf8(name), kArea);
        EXPECT_TRUE(decoded.image.isNull()) << name;
    }
}

// The folder of a show is listed once: a file added in wrong case during the show is found only by the
// next show.
TEST(Pictures, AFolderIsListedOncePerShow) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("Erstes.PNG"), 10, 10);
    PictureFolder pictures(folder.path() + QStringLiteral("movapics/"));
    EXPECT_EQ(pictures.find(QStringLiteral("erstes.png")),
              folder.path() + QStringLiteral("movapics/Erstes.PNG"));
    folder.writePicture(QStringLiteral("Zweites.PNG"), 10, 10);
    EXPECT_EQ(pictures.find(QStringLiteral("zweites.png")),
              folder.path() + QStringLiteral("movapics/zweites.png"));
    pictures.reset(folder.path() + QStringLiteral("movapics/"));
    EXPECT_EQ(pictures.find(QStringLiteral("zweites.png")),
              folder.path() + QStringLiteral("movapics/Zweites.PNG"));
}

class Pipeline : public ::testing::Test {
protected:
    Pipeline() {
        for (int i = 1; i <= 6; ++i)
            folder.writePicture(QStringLiteral("%1.png").arg(i), 100 + i, 50, QColor(i * 40, 0, 0));
        pipeline.newShow(folder.path() + QStringLiteral("movapics/"), kArea);
        pipeline.setPatience(10000);
    }

    static QString key(int i) { return QStringLiteral("%1.png").arg(i); }

    // Waits, bounded, until no decode is running and the finished ones have been taken in.
    void settle() {
        QElapsedTimer clock;
        clock.start();
        while (pipeline.runningCount() > 0 && clock.elapsed() < 10000)
            QTest::qWait(5);
    }

    ProgramFolder folder;
    PicturePipeline pipeline;
};

TEST_F(Pipeline, NeighboursArePreparedAndNothingElseIsKept) {
    for (int i = 1; i <= 6; ++i) {
        const auto shown = pipeline.request(key(i), {});
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->natural, QSize(100 + i, 50));
        QStringList neighbours{key(i + 1)};
        if (i > 1)
            neighbours << key(i - 1);
        pipeline.preload(neighbours);
        settle();
        EXPECT_LE(pipeline.readyCount(), 3);
    }
    // Going back finds the previous picture ready: no decode starts.
    pipeline.setPatience(0);
    const auto back = pipeline.request(key(5), [](const player::PreparedPicture&) { ADD_FAILURE(); });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels.toImage().pixelColor(0, 0), QColor(200, 0, 0));
}

// Neighbours are handed to the workers only in the next turn of the event loop: a picture asked for before
// then is decoded at once, not after the patience; those no longer wanted by then are never decoded.
TEST_F(Pipeline, APictureAskedForBeforeItsPreparationStartedIsDecodedAtOnce) {
    pipeline.preload({key(1), key(2)});
    pipeline.preload({key(3)}); // 1 and 2 are dropped before they started
    QElapsedTimer clock;
    clock.start();
    const auto shown = pipeline.request(key(3), {});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->natural, QSize(103, 50));
    EXPECT_LT(clock.elapsed(), 5000);
    pipeline.preload({key(4)});
    pipeline.newShow(folder.path() + QStringLiteral("movapics/"), kArea); // 4 never starts
    settle();
    EXPECT_EQ(pipeline.readyCount(), 0);
}

TEST_F(Pipeline, ALatePictureReachesOnlyTheSlideStillOnScreen) {
    pipeline.setPatience(0);
    std::vector<QSize> delivered;
    const auto record = [&](const player::PreparedPicture& p) { delivered.push_back(p.natural); };
    // Asked without patience, the first request may or may not be ready; the second replaces it.
    const auto first = pipeline.request(key(1), record);
    const auto second = pipeline.request(key(2), record);
    settle();
    if (!second) {
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0], QSize(102, 50));
    } else {
        EXPECT_TRUE(delivered.empty());
    }
    (void)first;
}

// However fast the viewer steps, picture and caption on the screen belong to one slide: the slide on the
// screen stays until the picture of the next one is decoded, then both change together.
TEST(SlidePictures, PictureAndCaptionOnTheScreenAreOneSlides) {
    ProgramFolder folder;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};
    QByteArray script;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("%1.png").arg(i + 1);
        folder.writePicture(name, 300 + 200 * i, 200 + 100 * i, colours[i]);
        script += record(name, "12", "", name);
    }
    folder.writeScript(script);
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    w.pictures().setPatience(0);
    const auto centre = [&] {
        return pixelAt(window.grab(), w.Image6.left() + w.Image6.width() / 2,
                       400 + w.Image6.top() + w.Image6.height() / 2);
    };
    const auto check = [&](const char* when) {
        const QColor seen = centre();
        const QString caption = w.Label1.caption();
        for (int i = 0; i < 6; ++i) {
            if (seen == colours[i]) {
                EXPECT_EQ(caption, QStringLiteral("%1.png").arg(i + 1)) << when;
            }
        }
        // Before the first picture of the show is there, neither it nor a caption shows.
        if (std::find(std::begin(colours), std::end(colours), seen) == std::end(colours)) {
            EXPECT_EQ(caption, QString()) << when;
        }
    };
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    check("start");
    for (const int button : {3, 3, 3, 2, 3, 2, 2}) {
        LoadedWindow::click(w.Command5[button]);
        check("step");
    }
    QElapsedTimer clock;
    clock.start();
    while (centre() != colours[w.showModel().slidenr() - 1] && clock.elapsed() < 10000)
        QTest::qWait(5);
    EXPECT_EQ(centre(), colours[w.showModel().slidenr() - 1]);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("%1.png").arg(w.showModel().slidenr()));
}
