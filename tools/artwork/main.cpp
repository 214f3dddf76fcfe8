// make_artwork: draws the bitmaps of the Molvekquell demo into a directory, and the program's desktop
// icons into another.
//
//   make_artwork <outdir> <icondir>
//
// Everything is drawn with QPainter; the output is deterministic (the only
// "random" placement uses a fixed seed).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QString g_outDir;
// Device pixels per picture pixel: 1 for the pictures themselves, 2 for their versions for HiDPI screens,
// drawn from the same coordinates and saved as NAME@2x.EXT (NAME@3x.EXT at three times).
int g_scale = 1;

QString scaledName(const QString& name) {
    if (g_scale == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral("@%1x").arg(g_scale) + name.mid(dot);
}

bool saveImage(const QImage& img, const QString& name, int quality = 90) {
    const QString path = QDir(g_outDir).filePath(scaledName(name));
    const char* fmt = name.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG";
    if (!img.save(path, fmt, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QFont makeFont(const QString& family, qreal pixelSize, int weight = QFont::Normal, bool italic = false) {
    QFont f(family);
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text as a path whose baseline starts at `origin`.
QPainterPath textPath(const QFont& font, const QString& text, QPointF origin) {
    QPainterPath p;
    p.addText(origin, font, text);
    return p;
}

// Relief: the light tone up-left, the dark tone down-right, the face on top.
void drawEmbossed(QPainter& p, const QPainterPath& path, const QBrush& face, const QColor& light,
                  const QColor& dark, qreal offset) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(path.translated(-offset, -offset));
    p.setBrush(dark);
    p.drawPath(path.translated(offset, offset));
    p.setBrush(face);
    p.drawPath(path);
    p.restore();
}

// A picture of w × h picture pixels; a painter on it draws in picture pixels at any scale.
QImage newImage(int w, int h, const QColor& fill = Qt::white) {
    QImage img(w * g_scale, h * g_scale, QImage::Format_RGB32);
    img.setDevicePixelRatio(g_scale);
    img.fill(fill);
    return img;
}

// ---------------------------------------------------------------- (A) ground

void makeGround() {
    const QColor base(0x00, 0x00, 0x80);
    QImage img = newImage(1024, 768, base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor light(0x12, 0x12, 0x9a);
    const QColor dark(0x00, 0x00, 0x62);
    const QString word = QStringLiteral("Demo");

    // Staggered rows; every row has its own size, the word positions are
    // jittered a little with a fixed seed so the pattern does not look stamped.
    QRandomGenerator rng(19961);
    const int sizes[] = {22, 44, 30, 64, 26, 38, 54, 28, 46, 34};
    int y = 6;
    int row = 0;
    while (y < 768 + 40) {
        const int px = sizes[row % int(std::size(sizes))];
        const QFont font = makeFont(QStringLiteral("Liberation Serif"), px, QFont::Bold, true);
        const QFontMetricsF fm(font);
        const qreal w = fm.horizontalAdvance(word);
        const qreal gap = px * 1.1;
        qreal x = -((row * 37) % int(w + gap));
        const qreal baseline = y + fm.ascent();
        const qreal off = px >= 40 ? 1.5 : 1.0;
        while (x < 1024) {
            const qreal jx = rng.bounded(12) - 6;
            const qreal jy = rng.bounded(6) - 3;
            drawEmbossed(p, textPath(font, word, QPointF(x + jx, baseline + jy)), base, light, dark, off);
            x += w + gap + rng.bounded(int(px * 0.8));
        }
        y += int(fm.height() * 0.95);
        ++row;
    }
    p.end();
    saveImage(img, QStringLiteral("ground.jpg"));
}

// ----------------------------------------------------------------- (B) cloud

// 16-colour palette for the cloud icon; entry 0 doubles as the transparent
// colour (the AND mask decides transparency in the ICO).
QList<QRgb> cloudPalette() {
    return {qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(245, 248, 252), qRgb(232, 238, 246),
            qRgb(216, 226, 240), qRgb(198, 212, 232), qRgb(178, 196, 222), qRgb(156, 176, 208),
            qRgb(130, 152, 190), qRgb(104, 126, 168), qRgb(78, 98, 140),   qRgb(52, 68, 108),
            qRgb(0, 0, 128),     qRgb(64, 96, 192),   qRgb(192, 192, 192), qRgb(128, 128, 128)};
}

// The cloud on the 32 x 32 design grid, `s` pixels to a grid unit, `dy` grid units lower: three puffs on a
// flat, rounded base, the puffs' centres and radii for the creases.
struct CloudShape {
    QPainterPath outline;
    QPointF leftC, rightC;
    qreal leftR, rightR;
};

CloudShape cloudShape(qreal s, qreal dy = 0) {
    CloudShape c;
    const QPointF midC(16.5 * s, (11.0 + dy) * s);
    c.leftC = QPointF(8.5 * s, (16.0 + dy) * s);
    c.rightC = QPointF(23.5 * s, (15.0 + dy) * s);
    c.leftR = 5.0 * s;
    c.rightR = 5.0 * s;
    const qreal midR = 7.0 * s;
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(c.leftC, c.leftR, c.leftR);
    cloud.addEllipse(midC, midR, midR);
    cloud.addEllipse(c.rightC, c.rightR, c.rightR);
    cloud.addRoundedRect(QRectF(3.0 * s, (16.5 + dy) * s, 26.5 * s, 9.0 * s), 4.5 * s, 4.5 * s);
    c.outline = cloud.simplified();
    return c;
}

// The creases where the side puffs tuck under the middle one.
QPainterPath cloudCreases(const CloudShape& c) {
    QPainterPath creases;
    const QRectF left(c.leftC.x() - c.leftR, c.leftC.y() - c.leftR, 2 * c.leftR, 2 * c.leftR);
    const QRectF right(c.rightC.x() - c.rightR, c.rightC.y() - c.rightR, 2 * c.rightR, 2 * c.rightR);
    creases.arcMoveTo(left, 0);
    creases.arcTo(left, 0, 80);
    creases.arcMoveTo(right, 100);
    creases.arcTo(right, 100, 80);
    return creases;
}

const QColor kCloudTop(255, 255, 255), kCloudMiddle(248, 250, 253), kCloudBottom(200, 214, 236);
const QColor kCloudCrease(170, 188, 218), kCloudOutline(72, 92, 140);
constexpr qreal kCloudMiddleStop = 0.6;
constexpr qreal kCreaseWidth = 1.0, kOutlineWidth = 1.3; // grid units

void paintCloud(QPainter& p, qreal s, qreal dy = 0) {
    const CloudShape c = cloudShape(s, dy);
    QLinearGradient g(0, (4 + dy) * s, 0, (26 + dy) * s);
    g.setColorAt(0.0, kCloudTop);
    g.setColorAt(kCloudMiddleStop, kCloudMiddle);
    g.setColorAt(1.0, kCloudBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(c.outline);

    p.save();
    p.setClipPath(c.outline);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCloudCrease, kCreaseWidth * s, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cloudCreases(c));
    p.restore();

    QPen outline(kCloudOutline, kOutlineWidth * s);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPath(c.outline);
}

QImage drawCloud(int size) {
    QImage img(size * 4, size * 4, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintCloud(p, size * 4 / 32.0);
    p.end();

    QImage small = img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Hard alpha: the icon has only a 1-bit mask.
    QImage rgb(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = small.pixelColor(x, y);
            if (c.alpha() < 96) {
                rgb.setPixel(x, y, qRgba(0, 0, 0, 0));
            } else {
                // Blend the anti-aliased edge over the outline colour so edge pixels stay dark.
                const qreal a = c.alphaF();
                const QColor o = kCloudOutline;
                rgb.setPixel(x, y,
                             qRgba(int(c.red() * a + o.red() * (1 - a)),
                                   int(c.green() * a + o.green() * (1 - a)),
                                   int(c.blue() * a + o.blue() * (1 - a)), 255));
            }
        }
    }
    return rgb;
}

// At 16 x 16 a scaled drawing turns to mush, so the small icon is set by hand.
//   K outline   W white   H/L/D lower shading   . transparent
const char* const kCloud16[16] = {
    "................", //  0
    "................", //  1
    "................", //  2
    "......KKKK......", //  3
    ".....KWWWWK.....", //  4
    "..KKKWWWWWWKKK..", //  5
    ".KWWWWWWWWWWWWK.", //  6
    ".KWWWWWWWWWWWWK.", //  7
    "KWWWWWWWWWWWWWWK", //  8
    "KHHHHHHHHHHHHHHK", //  9
    "KLLLLLLLLLLLLLLK", // 10
    ".KDDDDDDDDDDDDK.", // 11
    "..KKKKKKKKKKKK..", // 12
    "................", // 13
    "................", // 14
    "................", // 15
};

QImage smallCloud(const QList<QRgb>& palette) {
    QImage img(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QRgb c = qRgba(0, 0, 0, 0);
            switch (kCloud16[y][x]) {
            case 'K':
                c = palette[10];
                break;
            case 'W':
                c = palette[1];
                break;
            case 'H':
                c = palette[2];
                break;
            case 'L':
                c = palette[4];
                break;
            case 'D':
                c = palette[6];
                break;
            default:
                break;
            }
            img.setPixel(x, y, c);
        }
    }
    return img;
}

// One 4-bit BMP entry (BITMAPINFOHEADER + palette + XOR bitmap + AND mask).
QByteArray icoBmpEntry(const QImage& argb, const QList<QRgb>& palette) {
    const int w = argb.width();
    const int h = argb.height();
    QImage opaque = argb.convertToFormat(QImage::Format_RGB32);
    QImage idx =
        opaque.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);

    QByteArray out;
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        out.append(b, 2);
    };
    const int xorStride = ((w * 4 + 31) / 32) * 4;
    const int andStride = ((w + 31) / 32) * 4;
    put32(40);
    put32(quint32(w));
    put32(quint32(h * 2));
    put16(1);
    put16(4);
    put32(0);
    put32(quint32((xorStride + andStride) * h));
    put32(0);
    put32(0);
    put32(16);
    put32(0);
    for (int i = 0; i < 16; ++i) {
        const QRgb c = palette.value(i);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < w; ++x) {
            const bool transparent = qAlpha(argb.pixel(x, y)) == 0;
            const int v = transparent ? 0 : idx.pixelIndex(x, y);
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? v << 4 : v));
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(andStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(argb.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

void makeCloudIcon() {
    const QList<QRgb> palette = cloudPalette();
    const QImage big = drawCloud(32);
    const QImage small = smallCloud(palette);
    const QByteArray e32 = icoBmpEntry(big, palette);
    const QByteArray e16 = icoBmpEntry(small, palette);

    QByteArray ico;
    auto put32 = [&ico](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        ico.append(b, 4);
    };
    auto put16 = [&ico](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        ico.append(b, 2);
    };
    put16(0);
    put16(1); // icon
    put16(2); // two images
    quint32 offset = 6 + 2 * 16;
    for (const auto& [size, data] : {std::pair{32, &e32}, std::pair{16, &e16}}) {
        ico.append(char(size));
        ico.append(char(size));
        ico.append(char(16)); // colours
        ico.append(char(0));
        put16(1);
        put16(4);
        put32(quint32(data->size()));
        put32(offset);
        offset += quint32(data->size());
    }
    ico.append(e32);
    ico.append(e16);

    const QString path = QDir(g_outDir).filePath(QStringLiteral("cloud.ico"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(ico) != ico.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// The desktop's icons of the program: the cloud at every size of the hicolor theme, with soft edges, and
// as SVG. 16 pixels is the hand-set small cloud. Lowered by 1.25 grid units to sit in the middle.
constexpr qreal kDesktopCloudDrop = 1.25;

QImage desktopCloud(int size) {
    if (size == 16)
        return smallCloud(cloudPalette());
    QImage img(size * 4, size * 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintCloud(p, size * 4 / 32.0, kDesktopCloudDrop);
    p.end();
    return img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// SVG path data of a painter path drawn at `s` pixels to a grid unit, in grid units.
QString svgPath(const QPainterPath& path, qreal s) {
    QString d;
    const auto num = [s](qreal v) { return QString::number(v / s, 'f', 3); };
    // A subpath that ends where it began is closed, so that the outline's stroke has no seam there.
    QPointF start, last;
    const auto closeIfRound = [&] {
        if (!d.isEmpty() && last == start)
            d += u'Z';
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closeIfRound();
            start = e;
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            i += 2;
        }
        last = path.elementAt(i);
    }
    closeIfRound();
    return d;
}

QByteArray desktopCloudSvg() {
    // The outline is a polygon (the union of the puffs is flattened), so it is made at 1024 pixels: smooth
    // at any size the SVG is shown at.
    constexpr qreal s = 32.0;
    const CloudShape c = cloudShape(s, kDesktopCloudDrop);
    const auto color = [](const QColor& col) { return col.name(); };
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"face\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%1\" x2=\"0\" "
               "y2=\"%2\">\n"
               "      <stop offset=\"0\" stop-color=\"%3\"/>\n"
               "      <stop offset=\"%4\" stop-color=\"%5\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%6\"/>\n"
               "    </linearGradient>\n"
               "    <clipPath id=\"inside\"><path d=\"%7\"/></clipPath>\n"
               "  </defs>\n"
               "  <path d=\"%7\" fill=\"url(#face)\"/>\n"
               "  <path d=\"%8\" fill=\"none\" stroke=\"%9\" stroke-width=\"%10\" stroke-linecap=\"round\" "
               "clip-path=\"url(#inside)\"/>\n"
               "  <path d=\"%7\" fill=\"none\" stroke=\"%11\" stroke-width=\"%12\" "
               "stroke-linejoin=\"round\"/>\n"
               "</svg>\n")
        .arg(QString::number(4 + kDesktopCloudDrop), QString::number(26 + kDesktopCloudDrop),
             color(kCloudTop), QString::number(kCloudMiddleStop), color(kCloudMiddle), color(kCloudBottom),
             svgPath(c.outline, s), svgPath(cloudCreases(c), s), color(kCloudCrease))
        .arg(QString::number(kCreaseWidth), color(kCloudOutline), QString::number(kOutlineWidth))
        .toUtf8();
}

void makeDesktopIcons(const QString& dir) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString path = QDir(dir).filePath(QStringLiteral("molvek_demo-%1.png").arg(size));
        if (!desktopCloud(size).save(path, "PNG"))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
    }
    const QString path = QDir(dir).filePath(QStringLiteral("molvek_demo.svg"));
    QFile svg(path);
    const QByteArray text = desktopCloudSvg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// ------------------------------------------------------------------ (C) hand

// Pixel map of the hand cursor; the fingertip (hot spot) is at x 12, y 1.
//   .  transparent      K  outline        H  skin highlight
//   S  skin             D  skin shadow    N  nail
//   B  cuff dark blue   C  cuff blue      L  cuff light blue
//   W  white (cuff edge)
const char* const kHandMap[32] = {
    // one string per row, column = x; row 1 column 12 is the hot spot
    "................................", //  0
    "...........KKK..................", //  1
    "..........KNNNK.................", //  2
    ".........KHNNNDK................", //  3
    ".........KHSSSDK................", //  4
    ".........KHSSSDK................", //  5
    ".........KHSSSDK................", //  6
    ".........KHSSSDK................", //  7
    ".........KHSSSDK................", //  8
    ".........KHSSSDK................", //  9
    ".........KHSSSDKKKK.............", // 10
    ".........KHSSSDKHSDK............", // 11
    ".........KHSSSDKHSSDKKK.........", // 12
    ".........KHSSSDKHSSDKHSDK.......", // 13
    ".........KHSSSDKHSSDKHSSDKK.....", // 14
    ".........KHSSSDKHSSDKHSSDKHDK...", // 15
    "....KKK..KHSSSSDHSSDKHSSDKHSDK..", // 16
    "...KHSSK.KHSSSSSDHSSDKHSSDHSDK..", // 17
    "...KHSSSKKHSSSSSSSSSSDHSSSSSDK..", // 18
    "...KHSSSSKHSSSSSSSSSSSSSSSSSDK..", // 19
    "....KHSSSSHSSSSSSSSSSSSSSSSSDK..", // 20
    ".....KHSSSSSSSSSSSSSSSSSSSSSDK..", // 21
    "......KHSSSSSSSSSSSSSSSSSSSSDK..", // 22
    ".......KHSSSSSSSSSSSSSSSSSSDK...", // 23
    "........KHSSSSSSSSSSSSSSSSSDK...", // 24
    ".........KHSSSSSSSSSSSSSSDDK....", // 25
    "........KKKKKKKKKKKKKKKKKKKKK...", // 26
    "........KWLLLLLLLLLLLLLLLLLCK...", // 27
    "........KLCCCCCCCCCCCCCCCCCBK...", // 28
    "........KLCCCCCCCCCCCCCCCCCBK...", // 29
    "........KCBBBBBBBBBBBBBBBBBBK...", // 30
    "........KKKKKKKKKKKKKKKKKKKKK...", // 31
};

void makeHand() {
    struct Entry {
        char key;
        QRgb colour;
    };
    const Entry entries[] = {
        {'.', qRgba(0, 0, 0, 0)},   {'K', qRgb(0, 0, 0)},       {'H', qRgb(255, 236, 214)},
        {'S', qRgb(243, 204, 168)}, {'D', qRgb(204, 150, 112)}, {'N', qRgb(255, 246, 238)},
        {'B', qRgb(0, 0, 128)},     {'C', qRgb(32, 72, 200)},   {'L', qRgb(112, 152, 240)},
        {'W', qRgb(255, 255, 255)},
    };
    QList<QRgb> table;
    for (const Entry& e : entries)
        table.append(e.colour);
    while (table.size() < 16)
        table.append(qRgb(128, 128, 128));

    QImage img(32, 32, QImage::Format_Indexed8);
    img.setColorTable(table);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = kHandMap[y][x];
            int index = 0;
            for (int i = 0; i < int(std::size(entries)); ++i) {
                if (entries[i].key == c) {
                    index = i;
                    break;
                }
            }
            img.setPixel(x, y, uint(index));
        }
    }
    saveImage(img, QStringLiteral("hand.png"));
}

// ---------------------------------------------------------------- (D) button

void makeButton() {
    QImage img = newImage(140, 72);
    QPainter p(&img);
    QLinearGradient g(0, 0, 140, 72);
    g.setColorAt(0.0, QColor(0xf2, 0xf8, 0xff));
    g.setColorAt(0.45, QColor(0xcf, 0xe3, 0xfa));
    g.setColorAt(1.0, QColor(0x98, 0xbe, 0xea));
    p.fillRect(img.rect(), g);
    p.end();
    saveImage(img, QStringLiteral("button.jpg"));
}

// ------------------------------------------------------------------ (E) logo

void drawAtom(QPainter& p, QPointF c, qreal r, const QColor& col) {
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
    g.setColorAt(0.0, Qt::white);
    g.setColorAt(0.25, col.lighter(130));
    g.setColorAt(0.8, col);
    g.setColorAt(1.0, col.darker(180));
    p.setPen(QPen(col.darker(250), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void makeLogo() {
    const int W = 531, H = 115;
    QImage img = newImage(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient bg(0, 0, 0, H);
    bg.setColorAt(0.0, QColor(0x4a, 0x7c, 0xc8));
    bg.setColorAt(0.5, QColor(0x2e, 0x5f, 0xb0));
    bg.setColorAt(1.0, QColor(0x1c, 0x44, 0x90));
    p.fillRect(img.rect(), bg);

    // thin bevel
    p.setPen(QPen(QColor(0x8c, 0xb0, 0xe8), 1));
    p.drawLine(0, 0, W - 1, 0);
    p.drawLine(0, 0, 0, H - 1);
    p.setPen(QPen(QColor(0x10, 0x28, 0x60), 1));
    p.drawLine(0, H - 1, W - 1, H - 1);
    p.drawLine(W - 1, 0, W - 1, H - 1);

    // molecule: a small ring with side chains
    const QPointF ring[] = {{52, 30}, {74, 42}, {74, 66}, {52, 78}, {30, 66}, {30, 42}};
    const QPointF side[] = {{96, 30}, {52, 100}, {12, 30}};
    p.setPen(QPen(QColor(0xdc, 0xe8, 0xfa), 3.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i)
        p.drawLine(ring[i], ring[(i + 1) % 6]);
    p.drawLine(ring[1], side[0]);
    p.drawLine(ring[3], side[1]);
    p.drawLine(ring[5], side[2]);
    p.setPen(QPen(QColor(0x12, 0x2c, 0x66, 140), 1.2));
    for (int i = 0; i < 6; ++i)
        p.drawLine(ring[i] + QPointF(1.5, 1.5), ring[(i + 1) % 6] + QPointF(1.5, 1.5));
    for (int i = 0; i < 6; ++i)
        drawAtom(p, ring[i], 6.5, i % 2 ? QColor(0x90, 0x98, 0xa8) : QColor(0x40, 0x70, 0xe0));
    drawAtom(p, side[0], 8, QColor(0xd0, 0x30, 0x30));
    drawAtom(p, side[1], 6, QColor(0xe8, 0xe8, 0xf0));
    drawAtom(p, side[2], 6, QColor(0xe8, 0xe8, 0xf0));

    // lettering
    const QFont font = makeFont(QStringLiteral("Liberation Serif"), 66, QFont::Bold, true);
    const QPainterPath word = textPath(font, QStringLiteral("Molvekquell"), QPointF(120, 70));
    QLinearGradient face(0, 22, 0, 74);
    face.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    face.setColorAt(0.55, QColor(0xd8, 0xe4, 0xf6));
    face.setColorAt(1.0, QColor(0xa8, 0xc0, 0xe8));
    // soft drop shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x18, 0x48, 90));
    p.drawPath(word.translated(4, 4));
    drawEmbossed(p, word, face, QColor(0xff, 0xff, 0xff, 200), QColor(0x0a, 0x22, 0x5c), 1.5);

    // underline rule and subtitle
    QLinearGradient rule(120, 0, W - 20, 0);
    rule.setColorAt(0.0, QColor(255, 255, 255, 230));
    rule.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(122, 82, W - 142, 1.5), rule);
    const QFont sub = makeFont(QStringLiteral("Liberation Sans"), 15, QFont::Bold);
    const QPainterPath subPath =
        textPath(sub, QStringLiteral("technisch-wissenschaftliche Software"), QPointF(124, 103));
    drawEmbossed(p, subPath, QColor(0xe8, 0xf0, 0xff), QColor(0x70, 0x98, 0xd8), QColor(0x0e, 0x28, 0x64),
                 0.8);
    p.end();
    saveImage(img, QStringLiteral("logo.jpg"));
}

// ----------------------------------------------------------------- (F) panel

void makePanel() {
    const int W = 207, H = 76;
    QImage img = newImage(W, H);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.00, QColor(0xfa, 0xfd, 0xff));
    g.setColorAt(0.40, QColor(0xe4, 0xef, 0xfc));
    g.setColorAt(0.55, QColor(0xcc, 0xdf, 0xf6));
    g.setColorAt(1.00, QColor(0xe2, 0xee, 0xfc));
    p.fillRect(img.rect(), g);
    p.end();
    saveImage(img, QStringLiteral("panel.jpg"));
}

// -------------------------------------------------------------- (G) webstrip

void makeWebStrip() {
    const int W = 883, H = 24;
    QImage img = newImage(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.0, QColor(0x3c, 0x6c, 0xc0));
    g.setColorAt(0.5, QColor(0x1e, 0x4a, 0xa0));
    g.setColorAt(1.0, QColor(0x10, 0x30, 0x78));
    p.fillRect(img.rect(), g);

    const QFont font = makeFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold);
    const QFontMetricsF fm(font);
    const QString text = QStringLiteral("www.halvorn-office.example");
    const qreal tw = fm.horizontalAdvance(text);
    const int count = 4;
    const qreal gap = (W - count * tw) / count;
    const qreal baseline = (H + fm.ascent() - fm.descent()) / 2.0;
    p.setFont(font);
    for (int i = 0; i < count; ++i) {
        const qreal x = gap / 2 + i * (tw + gap);
        p.setPen(QColor(0x08, 0x1c, 0x50));
        p.drawText(QPointF(x + 1, baseline + 1), text);
        p.setPen(Qt::white);
        p.drawText(QPointF(x, baseline), text);
        if (i > 0) {
            const QPointF dot(x - gap / 2, H / 2.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xa8, 0xc8, 0xf4));
            p.drawEllipse(dot, 2.5, 2.5);
        }
    }
    p.end();
    saveImage(img, QStringLiteral("webstrip.jpg"));
}

// ------------------------------------------------------------------ (H) card

void makeCard() {
    const int W = 250, H = 356;
    QImage img = newImage(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient g(0, 0, W * 0.4, H);
    g.setColorAt(0.0, QColor(0x4c, 0x80, 0xd0));
    g.setColorAt(0.5, QColor(0x24, 0x54, 0xa8));
    g.setColorAt(1.0, QColor(0x10, 0x2c, 0x74));
    p.fillRect(img.rect(), g);

    // bevel
    p.setPen(QPen(QColor(0x9c, 0xbc, 0xee), 2));
    p.drawLine(QPointF(1, 1), QPointF(W - 1, 1));
    p.drawLine(QPointF(1, 1), QPointF(1, H - 1));
    p.setPen(QPen(QColor(0x08, 0x18, 0x48), 2));
    p.drawLine(QPointF(1, H - 1), QPointF(W - 1, H - 1));
    p.drawLine(QPointF(W - 1, 1), QPointF(W - 1, H - 1));

    // faint molecule watermark in the lower right corner
    p.setPen(QPen(QColor(255, 255, 255, 28), 5, Qt::SolidLine, Qt::RoundCap));
    const QPointF wm[] = {{206, 146}, {234, 162}, {234, 194}, {206, 210}, {178, 194}, {178, 162}};
    for (int i = 0; i < 6; ++i)
        p.drawLine(wm[i], wm[(i + 1) % 6]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 34));
    for (const QPointF& c : wm)
        p.drawEllipse(c, 8, 8);

    const int left = 20;
    const QFont nameFont = makeFont(QStringLiteral("Liberation Sans"), 21, QFont::Bold);
    const QPainterPath name = textPath(nameFont, QStringLiteral("HALVORN-OFFICE"), QPointF(left, 46));
    drawEmbossed(p, name, Qt::white, QColor(0x90, 0xb4, 0xea), QColor(0x06, 0x16, 0x44), 1.2);

    QLinearGradient rule(left, 0, W - left, 0);
    rule.setColorAt(0.0, QColor(255, 255, 255, 230));
    rule.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.fillRect(QRectF(left, 58, W - 2 * left, 2), rule);

    auto line = [&](const QString& text, qreal y, const QFont& font, const QColor& col) {
        p.setFont(font);
        p.setPen(QColor(0x06, 0x16, 0x44, 160));
        p.drawText(QPointF(left + 1, y + 1), text);
        p.setPen(col);
        p.drawText(QPointF(left, y), text);
    };
    const QFont italic = makeFont(QStringLiteral("Liberation Serif"), 15, QFont::Normal, true);
    const QFont body = makeFont(QStringLiteral("Liberation Sans"), 14);
    const QFont bold = makeFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold);
    const QColor pale(0xd8, 0xe6, 0xfa);

    line(QStringLiteral("Ingenieurbüro für"), 90, italic, pale);
    line(QStringLiteral("technische Software"), 109, italic, pale);
    line(QStringLiteral("Am Lindenhang 12"), 158, body, Qt::white);
    line(QStringLiteral("D-12345 Musterstadt"), 178, bold, Qt::white);
    line(QStringLiteral("Tel. 0123 / 456 78-0"), 226, body, Qt::white);
    line(QStringLiteral("Fax 0123 / 456 78-99"), 246, body, Qt::white);
    line(QStringLiteral("info@halvorn-office.example"), 294, body, pale);

    p.fillRect(QRectF(left, 318, W - 2 * left, 1), rule);
    line(QStringLiteral("Software · Beratung · Schulung"), 338,
         makeFont(QStringLiteral("Liberation Sans"), 11), QColor(0xa8, 0xc4, 0xee));
    p.end();
    saveImage(img, QStringLiteral("card.jpg"));
}

// -------------------------------------------------------------- (I) wordmark

void makeWordmark() {
    const int W = 392, H = 55;
    QImage img = newImage(W, H, QColor(0xfc, 0xfd, 0xff));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QFont strong = makeFont(QStringLiteral("Liberation Sans"), 34, QFont::Bold);
    const QFont light = makeFont(QStringLiteral("Liberation Sans"), 34, QFont::Normal);
    const QString a = QStringLiteral("halvorn");
    const QString b = QStringLiteral("-office");
    const qreal wa = QFontMetricsF(strong).horizontalAdvance(a);
    const qreal wb = QFontMetricsF(light).horizontalAdvance(b);
    const qreal x0 = (W - wa - wb) / 2.0;
    const qreal baseline = 36;

    QPainterPath pa = textPath(strong, a, QPointF(x0, baseline));
    QPainterPath pb = textPath(light, b, QPointF(x0 + wa, baseline));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0xa0, 0xc0, 90));
    p.drawPath(pa.translated(1.5, 1.5));
    p.drawPath(pb.translated(1.5, 1.5));
    QLinearGradient fa(0, 8, 0, 38);
    fa.setColorAt(0.0, QColor(0x20, 0x44, 0xa0));
    fa.setColorAt(1.0, QColor(0x00, 0x10, 0x60));
    p.setBrush(fa);
    p.drawPath(pa);
    p.setBrush(QColor(0x3c, 0x78, 0xd0));
    p.drawPath(pb);

    QLinearGradient line(0, 0, W, 0);
    line.setColorAt(0.00, QColor(0xfc, 0xfd, 0xff));
    line.setColorAt(0.15, QColor(0x00, 0x10, 0x80));
    line.setColorAt(0.60, QColor(0x30, 0x70, 0xd0));
    line.setColorAt(0.90, QColor(0xa0, 0xc8, 0xf4));
    line.setColorAt(1.00, QColor(0xfc, 0xfd, 0xff));
    p.fillRect(QRectF(0, 44, W, 4), line);
    p.end();
    saveImage(img, QStringLiteral("wordmark.jpg"));
}

// ------------------------------------------------------- (J, K) frame panels

void drawFrame(QPainter& p, int W, int H, int inset) {
    // grey 3-D frame line: light top/left, dark bottom/right, then the reverse
    // one pixel further in, so it reads as an engraved groove.
    const QColor hi(0xf4, 0xf4, 0xf4), mid(0xa8, 0xa8, 0xa8), lo(0x6c, 0x6c, 0x6c);
    const QRectF outer(inset, inset, W - 2 * inset, H - 2 * inset);
    auto bevel = [&](const QRectF& r, const QColor& tl, const QColor& br, qreal w) {
        p.setPen(QPen(tl, w, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QPen(br, w, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(outer, lo, hi, 2);
    bevel(outer.adjusted(2, 2, -2, -2), mid, mid, 2);
    bevel(outer.adjusted(4, 4, -4, -4), hi, lo, 2);
}

void makeFrame() {
    const int W = 1024, H = 768;
    QImage img = newImage(W, H);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.00, QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.30, QColor(0xfc, 0xfd, 0xff));
    g.setColorAt(0.55, QColor(0xdc, 0xe8, 0xf8));
    g.setColorAt(0.80, QColor(0x90, 0xb0, 0xe0));
    g.setColorAt(1.00, QColor(0x3c, 0x6c, 0xc0));
    p.fillRect(img.rect(), g);
    drawFrame(p, W, H, 10);
    p.end();
    saveImage(img, QStringLiteral("frame.jpg"));
}

void makeInfoFrame() {
    const int W = 1024, H = 768;
    QImage img = newImage(W, H);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // like the menu panel, but the blue comes in slightly from the right
    QLinearGradient g(W * 0.45, 0, W * 0.55, H);
    g.setColorAt(0.00, QColor(0xff, 0xff, 0xff));
    g.setColorAt(0.35, QColor(0xf8, 0xfb, 0xff));
    g.setColorAt(0.60, QColor(0xd4, 0xe4, 0xf8));
    g.setColorAt(0.82, QColor(0x88, 0xaa, 0xdc));
    g.setColorAt(1.00, QColor(0x34, 0x62, 0xb8));
    p.fillRect(img.rect(), g);

    // faint millimetre-paper grid, fading out towards the bottom
    for (int x = 24; x < W - 24; x += 16) {
        QLinearGradient lg(0, 0, 0, H);
        const int a = (x - 24) % 80 == 0 ? 34 : 16;
        lg.setColorAt(0.0, QColor(0x40, 0x70, 0xc0, a));
        lg.setColorAt(0.7, QColor(0x40, 0x70, 0xc0, 0));
        p.fillRect(QRectF(x, 24, 1, H - 48), lg);
    }
    for (int y = 24; y < H * 0.7; y += 16) {
        const int a0 = (y - 24) % 80 == 0 ? 34 : 16;
        const int a = int(a0 * (1.0 - y / (H * 0.7)));
        p.fillRect(QRectF(24, y, W - 48, 1), QColor(0x40, 0x70, 0xc0, a));
    }
    drawFrame(p, W, H, 10);
    p.end();
    saveImage(img, QStringLiteral("infoframe.jpg"));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_artwork <outdir> <icondir>\n");
        return 2;
    }
    g_outDir = QString::fromLocal8Bit(argv[1]);
    const QString iconDir = QString::fromLocal8Bit(argv[2]);
    for (const QString& dir : {g_outDir, iconDir}) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(dir));
            return 1;
        }
    }

    makeCloudIcon();
    makeHand();
    // The pictures shown in the windows, also at twice the size for screens with more device pixels.
    for (const int scale : {1, 2}) {
        g_scale = scale;
        makeGround();
        makeButton();
        makeLogo();
        makePanel();
        makeWebStrip();
        makeCard();
        makeWordmark();
        makeFrame();
        makeInfoFrame();
    }
    // The pieces that carry text also at three times the size, for full screen on a 4K screen (zoom about
    // 3); the frames and the ground are smooth enough at twice the size.
    g_scale = 3;
    makeLogo();
    makeWebStrip();
    makeCard();
    makeWordmark();
    g_scale = 1;
    makeDesktopIcons(iconDir);
    return 0;
}
