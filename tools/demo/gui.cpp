/*
 * Paints a classic beveled desktop interface (framed windows, menus, toolbars, form controls,
 * trees, tables and 16×16 icons) straight onto a QPainter; nothing here holds widget state or
 * handles input, and each call draws one element from a rectangle and a few flags. Bevels are
 * built from one-pixel fills (hl, vl, frame) in the shared palette below, so edges stay sharp
 * whatever the painter's pen. Most public functions save and restore the painter, and several
 * return the area left inside what they drew (window, panel, tabs, paneTitle) or its height
 * (menuBar, toolBar), so callers stack elements from the outside in. The only mutable state is the
 * reduced-colour flag, which changes how caption bars are filled.
 */
#include "gui.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace ui {

// Shared palette. Face is the fill behind every control, and Light, Shadow and DkShadow are paired
// in frame() calls to make one- and two-pixel bevels.
const QColor Face(0xD4, 0xD0, 0xC8);
const QColor Light(0xFF, 0xFF, 0xFF);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor DkShadow(0x40, 0x40, 0x40);
const QColor Window(0xFF, 0xFF, 0xFF);
const QColor Select(0x0A, 0x24, 0x6A);
const QColor Workspace(0x80, 0x80, 0x80);
const QColor Desktop(0x3A, 0x6E, 0xA5);
const QColor InfoBk(0xFF, 0xFF, 0xE1);
const QColor GrayText(0x80, 0x80, 0x80);

// Caption bar end colours for active (A) and inactive (I) titles; the first of each pair is
// painted at the left edge and the second at the right.
static const QColor TitleA1(0x0A, 0x24, 0x6A), TitleA2(0xA6, 0xCA, 0xF0);
static const QColor TitleI1(0x80, 0x80, 0x80), TitleI2(0xC0, 0xC0, 0xC0);

// Read only by captionFill, so switching it changes caption bars drawn after the call and nothing
// else.
static bool gReduced = false;
void setReducedColors(bool on) {
    gReduced = on;
}
bool reducedColors() {
    return gReduced;
}

// caption gradient; stepped when colours are reduced
static void captionFill(QPainter& p, const QRect& cap, const QColor& a, const QColor& b) {
    // Normal mode: a smooth horizontal gradient that runs from the caption's left edge to its
    // right edge.
    if (!gReduced) {
        QLinearGradient g(cap.topLeft(), cap.topRight());
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.fillRect(cap, g);
        return;
    }
    // Reduced mode: 24 flat bands stand in for the gradient. t runs from 0 for the first band to 1
    // for the last, so both end colours appear exactly.
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        // Integer division makes band i end where band i+1 starts, so the bands tile the caption
        // with no gaps even when the width is not a multiple of 24. Width 100 gives x = 0..4,
        // 4..8, 8..12 and so on.
        int x1 = cap.left() + cap.width() * i / steps, x2 = cap.left() + cap.width() * (i + 1) / steps;
        double t = double(i) / (steps - 1);
        // Each channel is interpolated linearly, and the + 0.5 rounds to the nearest integer
        // instead of truncating. For a = 0x0A, b = 0xA6 and t = 0.5, red is 10 + 156·0.5 + 0.5 =
        // 88.5, which becomes 88.
        QColor c(int(a.red() + (b.red() - a.red()) * t + 0.5),
                 int(a.green() + (b.green() - a.green()) * t + 0.5),
                 int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
        p.fillRect(QRect(x1, cap.top(), x2 - x1, cap.height()), c);
    }
}

// The size is in pixels, not points, so text metrics do not change with screen DPI. With
// antialiasing off and full hinting, glyphs render as crisp single-colour pixels that match the
// bevels. Calls below use font() with no arguments, so gui.h supplies the defaults.
QFont font(int px, bool bold, bool italic) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Monospaced counterpart of font(), with the same pixel sizing and non-antialiased rendering.
QFont fixedFont(int px) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(px);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Unlike font(), this asks for antialiased glyphs and sets no hinting preference, for text that
// should look smooth instead of pixel-exact.
QFont aaFont(int px, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------- primitives

static void hl(QPainter& p, int x1, int x2, int y, const QColor& c) {
    if (x2 < x1)
        std::swap(x1, x2);
    p.fillRect(x1, y, x2 - x1 + 1, 1, c);
}
// Vertical twin of hl: it includes both endpoints and accepts them in either order.
static void vl(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 < y1)
        std::swap(y1, y2);
    p.fillRect(x, y1, 1, y2 - y1 + 1, c);
}
// The top-left colour covers the top row and left column but stops one pixel short of the far
// ends. The bottom-right colour then draws the full bottom row and right column, so it owns the
// top-right and bottom-left corner pixels, as a beveled edge needs.
static void frame(QPainter& p, const QRect& r, const QColor& tl, const QColor& br) {
    hl(p, r.left(), r.right() - 1, r.top(), tl);
    vl(p, r.left(), r.top(), r.bottom() - 1, tl);
    hl(p, r.left(), r.right(), r.bottom(), br);
    vl(p, r.right(), r.top(), r.bottom(), br);
}

// One-pixel bevels. Raised puts the light edge at top-left, and sunken swaps the colours.
void thinRaised(QPainter& p, const QRect& r) {
    frame(p, r, Light, Shadow);
}
void thinSunken(QPainter& p, const QRect& r) {
    frame(p, r, Shadow, Light);
}

// Two-pixel raised bevel: an outer Light/DkShadow ring with a Face/Shadow ring one pixel inside.
// Callers that use it for buttons fill the rectangle with Face first.
void raised(QPainter& p, const QRect& r) {
    frame(p, r, Light, DkShadow);
    frame(p, r.adjusted(1, 1, -1, -1), Face, Shadow);
}

// Mirror of raised: Shadow/Light outside and DkShadow/Face inside, which makes the field look
// recessed. edit, combo, spin and check all draw their borders with it.
void sunken(QPainter& p, const QRect& r) {
    frame(p, r, Shadow, Light);
    frame(p, r.adjusted(1, 1, -1, -1), DkShadow, Face);
}

// Two one-pixel outlines offset by one pixel. drawRect strokes one pixel past a QRect's size, so
// the shadow outline spans left..right-1 and the light one spans left+1..right. The shadow is
// drawn second and wins where they cross, which gives a grooved line.
void etched(QPainter& p, const QRect& r) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(Light);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(Shadow);
    p.drawRect(r.adjusted(0, 0, -2, -2));
    p.restore();
}

// Groove lines: the shadow row or column comes first and the light one sits one pixel below or to
// the right.
void etchedHLine(QPainter& p, int x1, int x2, int y) {
    hl(p, x1, x2, y, Shadow);
    hl(p, x1, x2, y + 1, Light);
}

void etchedVLine(QPainter& p, int x, int y1, int y2) {
    vl(p, x, y1, y2, Shadow);
    vl(p, x + 1, y1, y2, Light);
}

// Returns the rectangle inset by 2, the width of the sunken bevel, so callers can draw content
// without covering the border.
QRect panel(QPainter& p, const QRect& r, const QColor& bg) {
    p.fillRect(r, bg);
    sunken(p, r);
    return r.adjusted(2, 2, -2, -2);
}

// dir 0 points up, 1 down, 2 left, and any other value right. Each shape has 4 rows or columns of
// 1, 3, 5 and 7 pixels, centred on r. A disabled arrow is drawn twice: in Light offset by (1,1),
// then in Shadow on top, which gives an embossed grey look.
void arrowGlyph(QPainter& p, const QRect& r, int dir, bool disabled) {
    auto draw = [&](int ox, int oy, const QColor& c) {
        int cx = r.center().x() + ox, cy = r.center().y() + oy;
        for (int i = 0; i < 4; ++i) {
            switch (dir) {
            case 0:
                hl(p, cx - i, cx + i, cy - 2 + i, c);
                break;
            case 1:
                hl(p, cx - 3 + i, cx + 3 - i, cy - 1 + i, c);
                break;
            case 2:
                vl(p, cx - 2 + i, cy - i, cy + i, c);
                break;
            default:
                vl(p, cx - 1 + i, cy - 3 + i, cy + 3 - i, c);
                break;
            }
        }
    };
    if (disabled) {
        draw(1, 1, Light);
        draw(0, 0, Shadow);
    } else {
        draw(0, 0, Qt::black);
    }
}

// -------------------------------------------------------------------- icons

static void page(QPainter& p, const QColor& fill = Qt::white) {
    QPolygon pg;
    pg << QPoint(2, 0) << QPoint(9, 0) << QPoint(13, 4) << QPoint(13, 15) << QPoint(2, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(pg);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(pg);
    p.drawLine(9, 0, 9, 4);
    p.drawLine(9, 4, 13, 4);
}

// The back tab is drawn in the darker yellow, then the front face in the lighter one. An open
// folder gets a slanted front face. A closed folder gets a flat face plus a highlight line along
// its top edge.
static void folder(QPainter& p, bool open) {
    QColor y(0xFF, 0xE0, 0x70), yd(0xC8, 0x98, 0x20), ol(0x80, 0x60, 0x10);
    p.setPen(ol);
    p.setBrush(yd);
    p.drawPolygon(
        QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 4), QPoint(13, 4), QPoint(13, 13), QPoint(1, 13)}));
    p.setBrush(y);
    if (open)
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
    else
        p.drawRect(1, 6, 12, 7);
    p.setPen(QColor(0xFF, 0xF8, 0xC0));
    if (!open)
        p.drawLine(2, 7, 12, 7);
}

// Lens of 8 pixels at (x,y) with a 2-pixel handle running diagonally from its lower-right edge.
static void mag(QPainter& p, int x, int y) {
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(QColor(0xC8, 0xE8, 0xFF));
    p.drawEllipse(x, y, 8, 8);
    p.setPen(QPen(QColor(0x60, 0x30, 0x00), 2));
    p.drawLine(x + 8, y + 8, x + 12, y + 12);
}

static void axes(QPainter& p) {
    p.setPen(Qt::black);
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 15, 14);
}

// Shaded sphere: a darker outline, the base fill, and a lighter square highlight near the top-left
// whose side is a third of the diameter but at least 1. So d = 6 gives a 2×2 highlight and d = 4
// gives 1×1.
static void ball(QPainter& p, int x, int y, int d, const QColor& c) {
    p.setPen(c.darker(180));
    p.setBrush(c);
    p.drawEllipse(x, y, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(c.lighter(160));
    p.drawRect(x + 1, y + 1, qMax(1, d / 3), qMax(1, d / 3));
}

// Case coordinates are written for a 16×16 cell with its origin at (x,y). The translate and scale
// map them, so scale 2 draws a 32-pixel icon. IcoNone and IcoSep draw nothing. save/restore keeps
// the transforms and pens set by the cases from leaking to the caller. Unlisted ids fall to
// default and leave the cell empty.
void icon(QPainter& p, int x, int y, Icon id, int scale) {
    if (id == IcoNone || id == IcoSep)
        return;
    p.save();
    p.translate(x, y);
    if (scale != 1)
        p.scale(scale, scale);
    // Icons are pixel drawings, so antialiasing is forced off whatever the caller's painter had
    // set.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor red(0xC0, 0x10, 0x10), blue(0x10, 0x30, 0xB0), green(0x10, 0x90, 0x20), dk(0x30, 0x30, 0x30);
    switch (id) {
    case IcoNew:
        page(p);
        break;
    case IcoOpen:
        folder(p, true);
        break;
    case IcoSave:
        p.setPen(dk);
        p.setBrush(QColor(0x30, 0x40, 0x80));
        p.drawRect(1, 1, 13, 13);
        p.fillRect(4, 2, 8, 6, Qt::white);
        p.fillRect(5, 3, 6, 1, QColor(0x90, 0x90, 0x90));
        p.fillRect(5, 5, 6, 1, QColor(0x90, 0x90, 0x90));
        p.fillRect(4, 10, 7, 4, QColor(0xC0, 0xC0, 0xC0));
        p.fillRect(8, 11, 2, 2, QColor(0x30, 0x40, 0x80));
        break;
    case IcoPrint:
        p.setPen(dk);
        p.setBrush(Qt::white);
        p.drawRect(4, 1, 8, 6);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(Qt::white);
        p.drawRect(3, 10, 10, 4);
        p.fillRect(12, 8, 2, 1, green);
        break;
    case IcoPreview:
        page(p);
        p.setPen(QColor(0x90, 0x90, 0x90));
        for (int i = 0; i < 3; ++i)
            p.drawLine(4, 3 + 2 * i, 8, 3 + 2 * i);
        mag(p, 5, 5);
        break;
    case IcoCut:
        p.setPen(dk);
        p.drawLine(5, 1, 9, 9);
        p.drawLine(10, 1, 6, 9);
        p.setPen(QPen(blue, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 9, 4, 4);
        p.drawEllipse(9, 9, 4, 4);
        break;
    case IcoCopy:
        // Transforms accumulate: the second page ends up offset by (3,2) from the cell origin and
        // shrunk to 85%, so it overlaps the first page at its lower right.
        p.translate(-1, -1);
        page(p);
        p.translate(4, 3);
        p.scale(0.85, 0.85);
        page(p);
        break;
    case IcoPaste:
        p.setPen(dk);
        p.setBrush(QColor(0xB0, 0x80, 0x40));
        p.drawRect(1, 2, 10, 12);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(4, 1, 4, 2);
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 9);
        break;
    case IcoUndo:
    case IcoRedo: {
        // Redo is Undo mirrored. Translating by 16 and then scaling x by -1 maps each x to 16 - x
        // within the same cell.
        if (id == IcoRedo) {
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. The arc starts at 90° (the top) and sweeps
        // 200° clockwise because the sweep is negative.
        p.drawArc(3, 4, 10, 9, 90 * 16, -200 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(7, 1), QPoint(7, 9)}));
        break;
    }
    case IcoTable:
        p.setPen(dk);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 14, 12);
        p.fillRect(2, 3, 13, 3, QColor(0x40, 0x60, 0xC0));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(6, 3, 6, 13);
        p.drawLine(11, 3, 11, 13);
        p.drawLine(2, 8, 14, 8);
        p.drawLine(2, 11, 14, 11);
        break;
    case IcoChart:
        axes(p);
        p.fillRect(3, 8, 3, 6, red);
        p.fillRect(7, 4, 3, 10, blue);
        p.fillRect(11, 6, 3, 8, green);
        break;
    case IcoSpectrum:
        axes(p);
        p.setPen(red);
        p.drawPolyline(
            QPolygon({QPoint(2, 12), QPoint(4, 12), QPoint(5, 5), QPoint(6, 12), QPoint(8, 11), QPoint(9, 2),
                      QPoint(10, 11), QPoint(12, 12), QPoint(13, 8), QPoint(14, 12)}));
        break;
    case IcoPeak:
        axes(p);
        p.setPen(blue);
        p.drawPolyline(QPolygon({QPoint(2, 13), QPoint(5, 12), QPoint(7, 8), QPoint(8, 3), QPoint(9, 8),
                                 QPoint(11, 12), QPoint(15, 13)}));
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawPolygon(QPolygon({QPoint(6, 0), QPoint(10, 0), QPoint(8, 2)}));
        break;
    case IcoFit:
        axes(p);
        p.setPen(red);
        p.drawPolyline(QPolygon({QPoint(2, 13), QPoint(6, 10), QPoint(10, 6), QPoint(14, 2)}));
        p.fillRect(3, 10, 2, 2, blue);
        p.fillRect(6, 11, 2, 2, blue);
        p.fillRect(8, 6, 2, 2, blue);
        p.fillRect(11, 6, 2, 2, blue);
        p.fillRect(13, 2, 2, 2, blue);
        break;
    case IcoZoomIn:
    // Both zoom icons share the lens and the horizontal bar. Only IcoZoomIn adds the vertical bar
    // that turns the minus into a plus.
    case IcoZoomOut:
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.setBrush(QColor(0xE0, 0xF0, 0xFF));
        p.drawEllipse(1, 1, 10, 10);
        p.setPen(QPen(QColor(0x60, 0x30, 0x00), 2));
        p.drawLine(10, 10, 14, 14);
        p.fillRect(4, 6, 5, 1, Qt::black);
        if (id == IcoZoomIn)
            p.fillRect(6, 4, 1, 5, Qt::black);
        break;
    case IcoHand:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(8, 0), QPoint(11, 3), QPoint(5, 3)}));
        p.drawPolygon(QPolygon({QPoint(8, 15), QPoint(11, 12), QPoint(5, 12)}));
        p.drawPolygon(QPolygon({QPoint(0, 8), QPoint(3, 5), QPoint(3, 11)}));
        p.drawPolygon(QPolygon({QPoint(15, 8), QPoint(12, 5), QPoint(12, 11)}));
        p.fillRect(3, 7, 10, 2, Qt::black);
        p.fillRect(7, 3, 2, 10, Qt::black);
        break;
    case IcoCursor:
        p.setPen(Qt::black);
        p.drawLine(7, 0, 7, 5);
        p.drawLine(7, 10, 7, 15);
        p.drawLine(0, 7, 5, 7);
        p.drawLine(10, 7, 15, 7);
        p.setPen(red);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(4, 4, 6, 6);
        break;
    case IcoCube: {
        p.setPen(dk);
        p.setBrush(QColor(0x70, 0x90, 0xE0));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(10, 5), QPoint(10, 14), QPoint(2, 14)}));
        p.setBrush(QColor(0xB0, 0xC8, 0xFF));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(6, 1), QPoint(14, 1), QPoint(10, 5)}));
        p.setBrush(QColor(0x40, 0x58, 0xA8));
        p.drawPolygon(QPolygon({QPoint(10, 5), QPoint(14, 1), QPoint(14, 10), QPoint(10, 14)}));
        break;
    }
    case IcoMolecule:
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
        p.drawLine(4, 11, 8, 6);
        p.drawLine(8, 6, 12, 10);
        p.drawLine(8, 6, 8, 2);
        ball(p, 1, 8, 6, QColor(0x80, 0x80, 0x80));
        ball(p, 9, 7, 6, QColor(0xE0, 0x20, 0x20));
        ball(p, 5, 3, 6, QColor(0x60, 0x60, 0x60));
        ball(p, 6, 0, 4, QColor(0xF0, 0xF0, 0xF0));
        break;
    case IcoReport:
    case IcoFileReport:
        page(p);
        p.setPen(QColor(0x40, 0x40, 0xA0));
        p.drawLine(4, 3, 8, 3);
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.drawLine(4, 5, 11, 5);
        p.drawLine(4, 12, 11, 12);
        p.fillRect(4, 7, 7, 4, QColor(0xE0, 0xE8, 0xFF));
        p.setPen(red);
        p.drawLine(4, 10, 6, 8);
        p.drawLine(6, 8, 8, 9);
        p.drawLine(8, 9, 10, 7);
        break;
    case IcoExport:
    case IcoImport:
        page(p);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        if (id == IcoExport) {
            p.fillRect(6, 8, 6, 3, green);
            p.drawPolygon(QPolygon({QPoint(11, 5), QPoint(15, 9), QPoint(11, 13)}));
        } else {
            p.fillRect(0, 8, 6, 3, green);
            p.drawPolygon(QPolygon({QPoint(6, 5), QPoint(10, 9), QPoint(6, 13)}));
        }
        break;
    case IcoDevice:
        p.setPen(dk);
        p.setBrush(QColor(0xB8, 0xB8, 0xB0));
        p.drawRect(0, 3, 15, 10);
        p.fillRect(2, 5, 7, 5, QColor(0x20, 0x50, 0x20));
        p.setPen(QColor(0x60, 0xF0, 0x60));
        p.drawLine(3, 8, 4, 6);
        p.drawLine(4, 6, 5, 8);
        p.drawLine(5, 8, 7, 7);
        p.fillRect(11, 5, 2, 2, red);
        p.fillRect(11, 9, 2, 2, dk);
        break;
    case IcoPlay:
        p.setPen(QColor(0x00, 0x60, 0x00));
        p.setBrush(QColor(0x20, 0xB0, 0x30));
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(12, 8), QPoint(4, 14)}));
        break;
    case IcoStop:
        p.setPen(QColor(0x80, 0x00, 0x00));
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.drawRect(3, 3, 9, 9);
        break;
    case IcoHelp:
    case IcoQuestion: {
        p.setPen(QColor(0x00, 0x00, 0x80));
        // Help and Question share the outline and "?" and differ only in fill colour.
        p.setBrush(id == IcoHelp ? QColor(0xFF, 0xFF, 0xC0) : Qt::white);
        p.drawEllipse(1, 1, 13, 13);
        QFont f = font(11, true);
        p.setFont(f);
        p.setPen(blue);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case IcoInfo: {
        p.setPen(QColor(0x00, 0x00, 0x80));
        p.setBrush(QColor(0x20, 0x40, 0xE0));
        p.drawEllipse(1, 1, 13, 13);
        p.fillRect(7, 3, 2, 2, Qt::white);
        p.fillRect(7, 6, 2, 6, Qt::white);
        break;
    }
    case IcoWarn:
        p.setPen(Qt::black);
        p.setBrush(QColor(0xFF, 0xE0, 0x00));
        p.drawPolygon(QPolygon({QPoint(7, 1), QPoint(14, 14), QPoint(1, 14)}));
        p.fillRect(7, 5, 2, 5, Qt::black);
        p.fillRect(7, 11, 2, 2, Qt::black);
        break;
    case IcoFolder:
        folder(p, false);
        break;
    case IcoFolderOpen:
        folder(p, true);
        break;
    case IcoUpFolder:
        folder(p, false);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygon({QPoint(9, 6), QPoint(13, 2), QPoint(17, 6)}));
        p.fillRect(12, 5, 2, 6, green);
        break;
    case IcoNewFolder:
        folder(p, false);
        p.setPen(QColor(0xFF, 0xC0, 0x00));
        p.drawLine(12, 0, 12, 6);
        p.drawLine(9, 3, 15, 3);
        p.drawLine(10, 1, 14, 5);
        p.drawLine(14, 1, 10, 5);
        break;
    case IcoFileData:
        page(p);
        p.setPen(QColor(0x70, 0x90, 0xC0));
        for (int yy = 5; yy <= 13; yy += 2)
            p.drawLine(4, yy, 11, yy);
        p.drawLine(7, 5, 7, 13);
        break;
    case IcoFileText:
        page(p);
        p.setPen(QColor(0x80, 0x80, 0x80));
        for (int yy = 4; yy <= 12; yy += 2)
            p.drawLine(4, yy, yy % 4 ? 11 : 9, yy);
        break;
    case IcoFileSpec:
        page(p);
        p.setPen(red);
        p.drawPolyline(QPolygon({QPoint(3, 12), QPoint(5, 11), QPoint(6, 6), QPoint(7, 11), QPoint(8, 10),
                                 QPoint(9, 4), QPoint(10, 11), QPoint(12, 12)}));
        break;
    case IcoFileModel:
        page(p);
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawLine(5, 11, 8, 7);
        p.drawLine(8, 7, 11, 10);
        ball(p, 3, 9, 4, QColor(0x70, 0x70, 0x70));
        ball(p, 9, 8, 4, red);
        ball(p, 6, 5, 4, QColor(0x40, 0x40, 0xC0));
        break;
    case IcoSettings:
        p.setPen(dk);
        for (int i = 0; i < 3; ++i) {
            p.drawLine(1, 3 + 5 * i, 14, 3 + 5 * i);
            // Each slider row puts its knob at a different x (4, 9, 7 for rows 0 to 2), and the
            // knobs are drawn on top of their rails.
            int k = (i == 1) ? 9 : (i == 0 ? 4 : 7);
            p.setBrush(Face);
            p.drawRect(k, 1 + 5 * i, 3, 4);
        }
        break;
    case IcoComputer:
    // Computer and Desktop share the monitor shape and differ only in screen colour.
    case IcoDesktop:
        p.setPen(dk);
        p.setBrush(QColor(0xC8, 0xC4, 0xB8));
        p.drawRect(1, 1, 13, 10);
        p.fillRect(3, 3, 10, 7, id == IcoComputer ? QColor(0x00, 0x80, 0x80) : Desktop);
        p.drawRect(4, 12, 7, 2);
        break;
    case IcoMyDocs:
        folder(p, false);
        // The page is drawn at 60% size, shifted right and up, so it sticks out of the closed
        // folder.
        p.translate(5, -1);
        p.scale(0.6, 0.6);
        page(p);
        break;
    case IcoHistory:
        p.setPen(dk);
        p.setBrush(Qt::white);
        p.drawEllipse(1, 1, 13, 13);
        p.setPen(Qt::black);
        p.drawLine(7, 3, 7, 7);
        p.drawLine(7, 7, 10, 9);
        break;
    case IcoNetwork:
        p.setPen(QColor(0x00, 0x40, 0x80));
        p.setBrush(QColor(0x40, 0x90, 0xE0));
        p.drawEllipse(1, 1, 13, 13);
        p.setPen(QColor(0x20, 0xA0, 0x40));
        p.drawLine(3, 4, 7, 4);
        p.drawLine(4, 5, 6, 8);
        p.drawLine(9, 8, 12, 7);
        p.drawLine(8, 11, 11, 10);
        break;
    case IcoApp: {
        p.setPen(QColor(0x10, 0x20, 0x60));
        p.setBrush(QColor(0x20, 0x50, 0xB0));
        p.drawRect(0, 0, 15, 15);
        p.fillRect(1, 1, 14, 3, QColor(0x40, 0x78, 0xD8));
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawPolyline(
            QPolygon({QPoint(1, 11), QPoint(3, 11), QPoint(4, 7), QPoint(5, 11), QPoint(7, 10), QPoint(8, 3),
                      QPoint(9, 10), QPoint(11, 11), QPoint(12, 8), QPoint(13, 11), QPoint(14, 11)}));
        p.fillRect(7, 2, 3, 3, QColor(0xFF, 0x50, 0x30));
        break;
    }
    // One bold character drawn in its own font, centred in the cell.
    case IcoCalc: {
        p.setFont(font(14, true));
        p.setPen(QColor(0x00, 0x40, 0x90));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QChar(0x03A3)));
        break;
    }
    case IcoBaseline:
        axes(p);
        p.setPen(blue);
        p.drawPolyline(QPolygon({QPoint(2, 9), QPoint(5, 8), QPoint(6, 3), QPoint(7, 8), QPoint(10, 6),
                                 QPoint(11, 2), QPoint(12, 6), QPoint(15, 5)}));
        p.setPen(QPen(red, 1, Qt::DotLine));
        p.drawLine(2, 10, 15, 6);
        break;
    case IcoSmooth:
        axes(p);
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawPolyline(QPolygon({QPoint(2, 10), QPoint(3, 7), QPoint(4, 11), QPoint(5, 6), QPoint(6, 9),
                                 QPoint(7, 5), QPoint(8, 8), QPoint(9, 4), QPoint(10, 8), QPoint(11, 5),
                                 QPoint(12, 9), QPoint(14, 7)}));
        p.setPen(blue);
        p.drawPolyline(QPolygon({QPoint(2, 9), QPoint(5, 8), QPoint(8, 6), QPoint(11, 7), QPoint(14, 8)}));
        break;
    case IcoLegend:
        p.setPen(dk);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 13, 11);
        p.fillRect(3, 5, 4, 1, red);
        p.fillRect(3, 8, 4, 1, blue);
        p.fillRect(3, 11, 4, 1, green);
        p.fillRect(8, 5, 5, 1, Shadow);
        p.fillRect(8, 8, 5, 1, Shadow);
        p.fillRect(8, 11, 5, 1, Shadow);
        break;
    case IcoGrid:
        axes(p);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
        // i takes the values 4, 8 and 12. Vertical grid lines sit at those x values, and
        // horizontal lines at y = i - 2 (2, 6 and 10), inside the axes.
        for (int i = 4; i < 15; i += 4) {
            p.drawLine(i, 1, i, 13);
            p.drawLine(2, i - 2, 15, i - 2);
        }
        break;
    case IcoRotate:
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(2, 2, 11, 11, 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(QPolygon({QPoint(9, 0), QPoint(14, 3), QPoint(9, 6)}));
        break;
    case IcoDrive:
        p.setPen(dk);
        p.setBrush(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(0, 5, 15, 7);
        p.fillRect(2, 9, 2, 1, green);
        p.fillRect(6, 9, 7, 1, Shadow);
        break;
    case IcoFloppy:
        p.setPen(dk);
        p.setBrush(QColor(0x50, 0x50, 0x50));
        p.drawRect(2, 1, 11, 13);
        p.fillRect(4, 2, 7, 5, Qt::white);
        p.fillRect(5, 10, 5, 4, QColor(0xC0, 0xC0, 0xC0));
        break;
    case IcoViewMenu:
        p.setPen(dk);
        p.setBrush(Qt::white);
        p.drawRect(1, 2, 10, 10);
        for (int i = 0; i < 3; ++i) {
            p.fillRect(3, 4 + 3 * i, 2, 2, blue);
            p.fillRect(6, 5 + 3 * i, 4, 1, dk);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(12, 7), QPoint(16, 7), QPoint(14, 9)}));
        break;
    default:
        break;
    }
    p.restore();
}

// ------------------------------------------------------------------ windows

static void captionButton(QPainter& p, const QRect& r, int kind) {
    p.fillRect(r, Face);
    raised(p, r);
    int cx = r.left() + 4, cy = r.top() + 3;
    switch (kind) {
    case 0: // minimize
        p.fillRect(cx, cy + 6, 6, 2, Qt::black);
        break;
    case 1: // maximize
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cx - 1, cy - 1, 8, 7);
        p.fillRect(cx - 1, cy, 9, 1, Qt::black);
        break;
    case 2: // restore
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(cx + 1, cy - 1, 5, 4);
        p.fillRect(cx + 1, cy, 6, 1, Qt::black);
        p.fillRect(cx - 1, cy + 2, 6, 5, Face);
        p.drawRect(cx - 1, cy + 2, 5, 4);
        p.fillRect(cx - 1, cy + 3, 6, 1, Qt::black);
        break;
    case 3: // close
        // Each of the 7 rows paints two 2-pixel-wide stamps, one on each diagonal, which gives a
        // thick X.
        for (int i = 0; i < 7; ++i) {
            p.fillRect(cx + i, cy + i, 2, 1, Qt::black);
            p.fillRect(cx + 6 - i, cy + i, 2, 1, Qt::black);
        }
        break;
    case 4: // help
        p.setFont(font(11, true));
        p.setPen(Qt::black);
        p.drawText(r.adjusted(0, 0, 0, 0), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
}

// Draws the frame, caption and caption buttons, and returns the client rectangle below the
// caption. For r = (0,0,400,300) with a normal frame, b = 4 and the caption covers y 4..21, so the
// result is (4,23,392,273), whose bottom edge is 295 = 299 - b.
QRect window(QPainter& p, const QRect& r, const QString& title, const WinOpts& o) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, Face);
    // The border is 3 pixels for dialogs and 4 otherwise, and none when maximized. Only the outer
    // 2 pixels get bevel colours; the rest stays Face from the fill above.
    int b = o.dialog ? 3 : 4;
    if (o.maximized)
        b = 0;
    if (b) {
        frame(p, r, Face, DkShadow);
        frame(p, r.adjusted(1, 1, -1, -1), Light, Shadow);
    }
    const int capH = 18;
    QRect cap(r.left() + b, r.top() + b, r.width() - 2 * b, capH);
    captionFill(p, cap, o.active ? TitleA1 : TitleI1, o.active ? TitleA2 : TitleI2);
    int tx = cap.left() + 3;
    // Non-dialog windows show the 16-pixel icon at the left of the caption, so the title moves to
    // 21 pixels in.
    if (!o.dialog) {
        icon(p, cap.left() + 2, cap.top() + 1, o.icon);
        tx = cap.left() + 21;
    }
    // Buttons are placed right to left, starting from the close button one pixel inside the
    // caption's right end. Normal windows then get maximize or restore 18 pixels further left and
    // minimize directly next to it, with no gap. Dialogs get only the optional help button.
    int bx = cap.right() - 1 - 16;
    int by = cap.top() + 2;
    captionButton(p, QRect(bx, by, 16, 14), 3);
    if (o.dialog) {
        if (o.helpButton) {
            bx -= 18;
            captionButton(p, QRect(bx, by, 16, 14), 4);
        }
    } else {
        bx -= 18;
        captionButton(p, QRect(bx, by, 16, 14), o.maximized ? 2 : 1);
        bx -= 16;
        captionButton(p, QRect(bx, by, 16, 14), 0);
    }
    p.setFont(font(11, true));
    p.setPen(o.active ? Qt::white : Face);
    QFontMetrics fm(p.font());
    // bx now holds the left edge of the leftmost caption button. The title is elided to end 4
    // pixels before it, so long titles never run under the buttons.
    QString t = fm.elidedText(title, Qt::ElideRight, bx - tx - 4);
    p.drawText(QRect(tx, cap.top(), bx - tx - 4, capH), Qt::AlignVCenter | Qt::AlignLeft, t);
    p.restore();
    return QRect(r.left() + b, cap.bottom() + 2, r.width() - 2 * b, r.bottom() - b - cap.bottom() - 1);
}

// Always fills and reports a 19-pixel band so callers can move down by the return value. Each item
// is as wide as its text without '&' plus 14 pixels of padding. An index of open that matches no
// item, such as -1, leaves every item flat.
int menuBar(QPainter& p, const QRect& r, const QStringList& items, int open) {
    p.save();
    p.fillRect(QRect(r.left(), r.top(), r.width(), 19), Face);
    p.setFont(font());
    QFontMetrics fm(p.font());
    int x = r.left() + 2;
    for (int i = 0; i < items.size(); ++i) {
        QString plain = items[i];
        // The '&' is dropped only for measuring. TextShowMnemonic draws it as an underline under
        // the next character, not as a glyph, so measuring it would make the item too wide.
        plain.remove(QLatin1Char('&'));
        int w = fm.horizontalAdvance(plain) + 14;
        QRect ir(x, r.top() + 1, w, 17);
        if (i == open)
            thinSunken(p, ir);
        p.setPen(Qt::black);
        // The open item's text moves down-right by one pixel to match its sunken frame.
        p.drawText(ir.translated(i == open ? 1 : 0, i == open ? 1 : 0),
                   Qt::AlignCenter | Qt::TextShowMnemonic, items[i]);
        x += w;
    }
    p.restore();
    return 19;
}

// The first pass sizes the menu: tw is the widest label, sw the widest shortcut, and h sums 18
// pixels per item and 9 per separator. Width is a 22-pixel gutter + tw + (sw + 30, or 10 with no
// shortcuts) + 16, plus 3 pixels of border on each side. For tw = 60 and sw = 40 that gives 168 +
// 6 = 174. The returned rectangle lets callers place submenus next to it.
QRect popupMenu(QPainter& p, QPoint at, const QVector<MenuItem>& items, int hilite) {
    p.save();
    p.setFont(font());
    QFontMetrics fm(p.font());
    int tw = 0, sw = 0, h = 0;
    for (const auto& it : items) {
        QString plain = it.text;
        plain.remove(QLatin1Char('&'));
        tw = qMax(tw, fm.horizontalAdvance(plain));
        sw = qMax(sw, fm.horizontalAdvance(it.shortcut));
        h += it.separator ? 9 : 18;
    }
    int w = 22 + tw + (sw ? sw + 30 : 10) + 16;
    QRect r(at.x(), at.y(), w + 6, h + 6);
    // drop shadow-less classic popup
    p.fillRect(r, Face);
    frame(p, r, Face, DkShadow);
    frame(p, r.adjusted(1, 1, -1, -1), Light, Shadow);
    int y = r.top() + 3;
    for (int i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.separator) {
            // Separators take half a row, with a groove 3 pixels below the row's top.
            etchedHLine(p, r.left() + 4, r.right() - 4, y + 3);
            y += 9;
            continue;
        }
        QRect ir(r.left() + 3, y, r.width() - 6, 18);
        QColor fg = Qt::black;
        if (i == hilite) {
            p.fillRect(ir, Select);
            fg = Qt::white;
        }
        // Disabled items are embossed (light copy offset by (1,1), then shadow) unless
        // highlighted. A highlighted item, disabled or not, uses white text on the selection
        // colour.
        auto txt = [&](const QRect& tr, const QString& s, int fl) {
            if (it.disabled && i != hilite) {
                p.setPen(Light);
                p.drawText(tr.translated(1, 1), fl, s);
                p.setPen(Shadow);
            } else {
                p.setPen(fg);
            }
            p.drawText(tr, fl, s);
        };
        txt(QRect(ir.left() + 20, ir.top(), tw + 10, 18), it.text,
            Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic);
        // Shortcuts are left-aligned in a column of the widest shortcut's width, ending 16 pixels
        // from the right edge and leaving room for the submenu arrow.
        if (!it.shortcut.isEmpty())
            txt(QRect(ir.right() - 16 - sw, ir.top(), sw, 18), it.shortcut, Qt::AlignVCenter | Qt::AlignLeft);
        if (it.checked) {
            int cx = ir.left() + 6, cy = ir.top() + 6;
            // Seven 3-pixel columns: the first three step down one pixel each, and columns 3 to 6
            // step back up from cy+3 to cy, which draws a check mark.
            for (int k = 0; k < 7; ++k) {
                int yy = k < 3 ? cy + 2 + k : cy + 4 - (k - 2);
                p.fillRect(cx + k, yy, 1, 3, fg);
            }
        }
        if (it.submenu) {
            p.setPen(fg);
            QRect ar(ir.right() - 12, ir.top(), 8, 18);
            int cx = ar.center().x() - 1, cy = ar.center().y();
            // Column heights 7, 5, 3 and 1, each starting one pixel lower, form a right-pointing
            // triangle centred vertically.
            for (int k = 0; k < 4; ++k)
                p.fillRect(cx + k, cy - 3 + k, 1, 7 - 2 * k, fg);
        }
        y += 18;
    }
    p.restore();
    return r;
}

// Has to mirror the layout in toolBar: 9 pixels of grip area before the first item, 23 per button,
// 8 per separator, and borders at each end. Three buttons and one separator give 10 + 69 + 8 + 2 =
// 89.
int toolBarWidth(const QVector<Icon>& items) {
    int w = 10;
    for (auto i : items)
        w += (i == IcoSep) ? 8 : 23;
    return w + 2;
}

// Background strip behind toolbars, with a light top edge and a shadow bottom edge.
void toolBarBand(QPainter& p, const QRect& r) {
    p.fillRect(r, Face);
    hl(p, r.left(), r.right(), r.top(), Light);
    hl(p, r.left(), r.right(), r.bottom(), Shadow);
}

// Always reports a 26-pixel height so callers can advance by it. The pressed item gets a dithered
// light fill, a sunken border and its icon moved down-right by one pixel. The hot item gets a thin
// raised border, and all other buttons stay flat. Indices matching no item disable those states.
int toolBar(QPainter& p, const QRect& r, const QVector<Icon>& items, int pressed, int hot) {
    p.save();
    QRect tb(r.left(), r.top(), toolBarWidth(items), 26);
    p.fillRect(tb, Face);
    thinRaised(p, tb);
    // grip
    thinRaised(p, QRect(tb.left() + 3, tb.top() + 3, 3, tb.height() - 6));
    int x = tb.left() + 9;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i] == IcoSep) {
            etchedVLine(p, x + 3, tb.top() + 3, tb.bottom() - 3);
            x += 8;
            continue;
        }
        QRect br(x, tb.top() + 2, 23, 22);
        if (i == pressed) {
            p.fillRect(br, Face);
            p.fillRect(br.adjusted(1, 1, -1, -1), QBrush(Light, Qt::Dense4Pattern));
            thinSunken(p, br);
            icon(p, br.left() + 4, br.top() + 4, items[i]);
        } else {
            if (i == hot)
                thinRaised(p, br);
            icon(p, br.left() + 3, br.top() + 3, items[i]);
        }
        x += 23;
    }
    p.restore();
    return 26;
}

// A pane with a positive entry in widths gets that width. Otherwise it stretches to 16 pixels
// short of the right edge, which leaves room for the size grip. Panes are separated by 2 pixels.
void statusBar(QPainter& p, const QRect& r, const QStringList& panes, const QVector<int>& widths) {
    p.save();
    p.fillRect(r, Face);
    p.setFont(font());
    int x = r.left() + 2;
    for (int i = 0; i < panes.size(); ++i) {
        int w = (i < widths.size() && widths[i] > 0) ? widths[i] : r.right() - 2 - x - 16;
        QRect pr(x, r.top() + 2, w, r.height() - 3);
        thinSunken(p, pr);
        p.setPen(Qt::black);
        p.drawText(pr.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, panes[i]);
        x += w + 2;
    }
    // size grip
    p.setRenderHint(QPainter::Antialiasing, false);
    // Three diagonal groups at offsets 3, 7 and 11 from the corner. Each has one light line, then
    // two shadow lines shifted 1 and 2 pixels toward the corner, which gives the ridged grip.
    for (int k = 0; k < 3; ++k) {
        int o = 3 + 4 * k;
        p.setPen(Light);
        p.drawLine(r.right() - 1 - o, r.bottom() - 1, r.right() - 1, r.bottom() - 1 - o);
        p.setPen(Shadow);
        for (int j = 1; j <= 2; ++j)
            p.drawLine(r.right() - 1 - o + j, r.bottom() - 1, r.right() - 1, r.bottom() - 1 - o + j);
    }
    p.restore();
}

void button(QPainter& p, const QRect& r, const QString& text, bool def, bool pressed, bool disabled,
            bool focus) {
    p.save();
    QRect br = r;
    p.fillRect(r, Face);
    if (def || pressed) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        br = r.adjusted(1, 1, -1, -1);
    }
    if (pressed) {
        p.setPen(Shadow);
        p.drawRect(br.adjusted(0, 0, -1, -1));
    } else {
        raised(p, br);
    }
    p.setFont(font());
    QRect tr = br.translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (disabled) {
        p.setPen(Light);
        p.drawText(tr.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text);
        p.setPen(Shadow);
    } else {
        p.setPen(Qt::black);
    }
    p.drawText(tr, Qt::AlignCenter | Qt::TextShowMnemonic, text);
    if (focus) {
        QPen pen(Qt::black, 1, Qt::CustomDashLine);
        pen.setDashPattern({1, 1});
        p.setPen(pen);
        p.drawRect(br.adjusted(3, 3, -5, -5));
    }
    p.restore();
}

// When selected, only the text's measured extent is highlighted, not the whole field. The
// highlight starts at the right edge if align includes AlignRight and at the left edge otherwise,
// and extends one pixel past the text on each side.
void edit(QPainter& p, const QRect& r, const QString& text, bool disabled, Qt::Alignment align,
          bool selected) {
    p.save();
    p.fillRect(r, disabled ? Face : Window);
    sunken(p, r);
    p.setFont(font());
    QRect tr = r.adjusted(4, 2, -4, -2);
    if (selected) {
        QFontMetrics fm(p.font());
        int w = fm.horizontalAdvance(text);
        int x = (align & Qt::AlignRight) ? tr.right() - w : tr.left();
        p.fillRect(QRect(x - 1, tr.top() + 1, w + 2, tr.height() - 2), Select);
        p.setPen(Qt::white);
    } else {
        p.setPen(disabled ? GrayText : QColor(Qt::black));
    }
    p.drawText(tr, int(align) | Qt::AlignVCenter, text);
    p.restore();
}

// The drop button is 16 pixels wide and sits inside the right side of the sunken border. An
// optional icon pushes the text 20 pixels right. The text stops 2 pixels before the button.
void combo(QPainter& p, const QRect& r, const QString& text, bool disabled, Icon ic) {
    p.save();
    p.fillRect(r, disabled ? Face : Window);
    sunken(p, r);
    QRect b(r.right() - 17, r.top() + 2, 16, r.height() - 4);
    p.fillRect(b, Face);
    raised(p, b);
    arrowGlyph(p, b, 1, disabled);
    p.setFont(font());
    p.setPen(disabled ? GrayText : QColor(Qt::black));
    int tx = r.left() + 4;
    if (ic != IcoNone) {
        icon(p, tx, r.top() + (r.height() - 16) / 2, ic);
        tx += 20;
    }
    p.drawText(QRect(tx, r.top() + 2, b.left() - tx - 2, r.height() - 4), Qt::AlignVCenter | Qt::AlignLeft,
               text);
    p.restore();
}

void spin(QPainter& p, const QRect& r, const QString& text) {
    p.save();
    p.fillRect(r, Window);
    sunken(p, r);
    // Splits the inner height between the two buttons. When it is odd, the lower button gets the
    // extra pixel: a height of 21 leaves 17, which splits 8 up and 9 down.
    int h = (r.height() - 4) / 2;
    QRect u(r.right() - 17, r.top() + 2, 16, h), d(r.right() - 17, r.top() + 2 + h, 16, r.height() - 4 - h);
    p.fillRect(u, Face);
    p.fillRect(d, Face);
    raised(p, u);
    raised(p, d);
    // Three-row arrows: widening rows (1, 3, 5 pixels) point up, and narrowing ones (5, 3, 1)
    // point down.
    auto small = [&](const QRect& br, bool up) {
        int cx = br.center().x(), cy = br.center().y();
        for (int i = 0; i < 3; ++i)
            if (up)
                hl(p, cx - i, cx + i, cy - 1 + i, Qt::black);
            else
                hl(p, cx - 2 + i, cx + 2 - i, cy - 1 + i, Qt::black);
    };
    small(u, true);
    small(d, false);
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(QRect(r.left() + 4, r.top() + 2, u.left() - r.left() - 8, r.height() - 4),
               Qt::AlignVCenter | Qt::AlignRight, text);
    p.restore();
}

// 13×13 sunken box. The mark is seven 3-pixel columns from x+3 that dip to y+7 and rise back to
// y+5, forming a check. A disabled mark uses Shadow. The label sits 18 pixels right and one pixel
// up so its text lines up with the box.
void check(QPainter& p, int x, int y, bool on, const QString& text, bool disabled) {
    p.save();
    QRect b(x, y, 13, 13);
    p.fillRect(b, disabled ? Face : Window);
    sunken(p, b);
    if (on) {
        QColor c = disabled ? Shadow : QColor(Qt::black);
        for (int k = 0; k < 7; ++k) {
            int yy = k < 3 ? y + 5 + k : y + 7 - (k - 2);
            p.fillRect(x + 3 + k, yy, 1, 3, c);
        }
    }
    if (!text.isEmpty())
        label(p, x + 18, y - 1, text, disabled);
    p.restore();
}

// The 12×12 button is drawn pixel by pixel from each pixel's distance rr to the centre (5.5, 5.5).
// Pixels at rr ≥ 6.2 are skipped, leaving the corners unpainted. The ring from 5.0 to 6.2 is
// Shadow on the upper-left half (dx + dy < 0) and Light elsewhere, and the ring from 3.9 to 5.0 is
// DkShadow or Face. Pixel (0,5) has rr ≈ 5.52 and lies upper-left, so it becomes Shadow.
void radio(QPainter& p, int x, int y, bool on, const QString& text, bool disabled) {
    p.save();
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            double dx = i - 5.5, dy = j - 5.5;
            double rr = std::sqrt(dx * dx + dy * dy);
            bool tl = (dx + dy) < 0.0;
            QColor c;
            if (rr >= 6.2)
                continue;
            if (rr >= 5.0)
                c = tl ? Shadow : Light;
            else if (rr >= 3.9)
                c = tl ? DkShadow : Face;
            else
                c = disabled ? Face : Window;
            // The selected dot overrides whatever colour the rings chose inside radius 2.
            if (on && rr < 2.0)
                c = disabled ? Shadow : QColor(Qt::black);
            p.fillRect(x + i, y + j, 1, 1, c);
        }
    if (!text.isEmpty())
        label(p, x + 18, y - 1, text, disabled);
    p.restore();
}

void label(QPainter& p, int x, int y, const QString& text, bool disabled) {
    p.save();
    p.setFont(font());
    QFontMetrics fm(p.font());
    // The 2000-pixel width lets a single line of text run as far as it needs, while the height is
    // one font line.
    QRect r(x, y, 2000, fm.height());
    if (disabled) {
        p.setPen(Light);
        p.drawText(r.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
        p.setPen(Shadow);
    } else {
        p.setPen(Qt::black);
    }
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
    p.restore();
}

// Draws in a caller-supplied rectangle with caller alignment flags, always enabled and black.
void labelR(QPainter& p, const QRect& r, const QString& text, int flags) {
    p.save();
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(r, flags | Qt::TextShowMnemonic, text);
    p.restore();
}

void group(QPainter& p, const QRect& r, const QString& title) {
    p.save();
    p.setFont(font());
    QFontMetrics fm(p.font());
    // The groove starts 6 pixels down, so a title drawn across the top sits on the frame line.
    etched(p, QRect(r.left(), r.top() + 6, r.width(), r.height() - 6));
    if (!title.isEmpty()) {
        QString plain = title;
        plain.remove(QLatin1Char('&'));
        int w = fm.horizontalAdvance(plain) + 4;
        // Paints Face behind the title to erase the groove there, 4 pixels wider than the text for
        // spacing.
        p.fillRect(QRect(r.left() + 7, r.top(), w, 13), Face);
        p.setPen(Qt::black);
        p.drawText(QRect(r.left() + 9, r.top() - 1, w, 14),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title);
    }
    p.restore();
}

// Tabs occupy a 20-pixel strip above the page, each as wide as its text without '&' plus 14
// pixels. The active tab grows by 2 pixels left, right and up and by 1 pixel down, which covers
// the page's top border. Tabs are drawn left to right, so the next tab repaints the active tab's
// widened right edge. Returns the page interior inside its 2-pixel bevel.
QRect tabs(QPainter& p, const QRect& r, const QStringList& labels, int active) {
    p.save();
    p.setFont(font());
    QFontMetrics fm(p.font());
    const int th = 20;
    QRect page(r.left(), r.top() + th, r.width(), r.height() - th);
    p.fillRect(page, Face);
    frame(p, page, Light, DkShadow);
    frame(p, page.adjusted(1, 1, -1, -1), Face, Shadow);
    int x = r.left() + 2;
    QRect activeR;
    QVector<QRect> rects;
    for (const QString& l : labels) {
        QString plain = l;
        plain.remove(QLatin1Char('&'));
        int w = fm.horizontalAdvance(plain) + 14;
        rects << QRect(x, r.top() + 2, w, th - 2);
        x += w;
    }
    for (int i = 0; i < rects.size(); ++i) {
        QRect t = rects[i];
        if (i == active)
            t = t.adjusted(-2, -2, 2, 1);
        p.fillRect(t, Face);
        // Each tab's left edge starts 2 pixels down, and a single light pixel plus a top row inset
        // by 2 gives clipped corners; the right side uses the same pattern in shadow colours.
        vl(p, t.left(), t.top() + 2, t.bottom(), Light);
        p.fillRect(t.left() + 1, t.top() + 1, 1, 1, Light);
        hl(p, t.left() + 2, t.right() - 2, t.top(), Light);
        vl(p, t.right() - 1, t.top() + 1, t.bottom(), Shadow);
        vl(p, t.right(), t.top() + 2, t.bottom(), DkShadow);
        p.fillRect(t.right() - 1, t.top() + 1, 1, 1, DkShadow);
        p.setPen(Qt::black);
        // Inactive labels sit one pixel lower, which makes the active tab look raised.
        p.drawText(t.adjusted(0, i == active ? 0 : 1, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic,
                   labels[i]);
        if (i == active) {
            activeR = t;
            QPen pen(Qt::black, 1, Qt::CustomDashLine);
            pen.setDashPattern({1, 1});
            QString plain = labels[i];
            plain.remove(QLatin1Char('&'));
            int tw = fm.horizontalAdvance(plain);
            QRect fr(t.center().x() - tw / 2 - 2, t.top() + 3, tw + 4, fm.height() + 1);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(fr);
        }
    }
    // Erases the page's top edge under the active tab so the tab and page look joined. If active
    // matches no label, activeR stays a null QRect and the page edge is left whole.
    if (activeR.isValid()) {
        hl(p, activeR.left() + 1, activeR.right() - 2, page.top(), Face);
    }
    p.restore();
    return page.adjusted(2, 2, -2, -2);
}

// A Face fill under a Dense4Pattern of Light gives the checkered track.
static void scrollTrack(QPainter& p, const QRect& r) {
    p.fillRect(r, Face);
    p.fillRect(r, QBrush(Light, Qt::Dense4Pattern));
}

// Arrow buttons are fixed 16×16 squares at each end, and the track fills the space between them.
// The thumb's height is pageFrac of the track, at least 8 pixels, and pos moves it from the top
// (0) to the bottom (1) of the remaining space. A 200-pixel bar has a 168-pixel track, so pageFrac
// 0.25 gives a 42-pixel thumb and pos 0.5 puts it 63 pixels down the track.
void vscroll(QPainter& p, const QRect& r, double pos, double pageFrac) {
    p.save();
    QRect up(r.left(), r.top(), 16, 16), dn(r.left(), r.bottom() - 15, 16, 16);
    QRect track(r.left(), r.top() + 16, 16, r.height() - 32);
    scrollTrack(p, track);
    for (QRect b : {up, dn}) {
        p.fillRect(b, Face);
        raised(p, b);
    }
    arrowGlyph(p, up, 0);
    arrowGlyph(p, dn, 1);
    int th = qMax(8, int(track.height() * pageFrac));
    int ty = track.top() + int((track.height() - th) * pos);
    QRect thumb(r.left(), ty, 16, th);
    p.fillRect(thumb, Face);
    raised(p, thumb);
    p.restore();
}

// Horizontal twin of vscroll, with left/right arrows and the same sizing of thumb length and
// position.
void hscroll(QPainter& p, const QRect& r, double pos, double pageFrac) {
    p.save();
    QRect lf(r.left(), r.top(), 16, 16), rt(r.right() - 15, r.top(), 16, 16);
    QRect track(r.left() + 16, r.top(), r.width() - 32, 16);
    scrollTrack(p, track);
    for (QRect b : {lf, rt}) {
        p.fillRect(b, Face);
        raised(p, b);
    }
    arrowGlyph(p, lf, 2);
    arrowGlyph(p, rt, 3);
    int tw = qMax(8, int(track.width() * pageFrac));
    int tx = track.left() + int((track.width() - tw) * pos);
    QRect thumb(tx, r.top(), tw, 16);
    p.fillRect(thumb, Face);
    raised(p, thumb);
    p.restore();
}

// The filled width is frac of the interior, drawn as 6-pixel blocks every 8 pixels, and the last
// block is cut at the filled width. Interior width 100 with frac 0.5 gives blocks from x = 0 to
// 48, the last only 2 pixels wide.
void progress(QPainter& p, const QRect& r, double frac) {
    p.save();
    p.fillRect(r, Face);
    thinSunken(p, r);
    QRect in = r.adjusted(2, 2, -2, -2);
    int w = int(in.width() * frac);
    for (int x = in.left(); x < in.left() + w; x += 8)
        p.fillRect(QRect(x, in.top(), qMin(6, in.left() + w - x), in.height()), Select);
    p.restore();
}

void slider(QPainter& p, const QRect& r, double frac, int ticks) {
    p.save();
    QRect trough(r.left() + 5, r.top() + 8, r.width() - 10, 4);
    sunken(p, trough);
    p.fillRect(trough.adjusted(2, 2, -2, -2), Face);
    // The thumb's left edge moves along the trough minus its own 11-pixel width, so frac 0 and
    // frac 1 keep the whole thumb inside the trough.
    int tx = trough.left() + int((trough.width() - 11) * frac);
    QRect th(tx, r.top() + 1, 11, 20);
    p.fillRect(th, Face);
    // pointer shaped thumb
    vl(p, th.left(), th.top(), th.bottom() - 5, Light);
    hl(p, th.left(), th.right(), th.top(), Light);
    vl(p, th.right(), th.top(), th.bottom() - 5, DkShadow);
    vl(p, th.right() - 1, th.top() + 1, th.bottom() - 5, Shadow);
    for (int i = 0; i < 6; ++i) {
        p.fillRect(th.left() + i, th.bottom() - 5 + i, 1, 1, Light);
        p.fillRect(th.right() - i, th.bottom() - 5 + i, 1, 1, DkShadow);
        hl(p, th.left() + i + 1, th.right() - i - 1, th.bottom() - 5 + i, Face);
    }
    // Ticks need at least two, which also keeps the divide by ticks - 1 away from zero. The first
    // tick is under the thumb's centre at frac 0 (trough left + 5), the last under its centre at
    // frac 1, and the rest are spaced evenly between them.
    if (ticks > 1)
        for (int i = 0; i < ticks; ++i) {
            int x = trough.left() + 5 + (trough.width() - 11) * i / (ticks - 1);
            vl(p, x, r.top() + 24, r.top() + 27, Qt::black);
        }
    p.restore();
}

// The box is sized to the text plus 8 pixels across and 4 down, and has a one-pixel black outline.
void tooltip(QPainter& p, QPoint at, const QString& text) {
    p.save();
    p.setFont(font());
    QFontMetrics fm(p.font());
    QRect r(at.x(), at.y(), fm.horizontalAdvance(text) + 8, fm.height() + 4);
    p.fillRect(r, InfoBk);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// --------------------------------------------------------------- tree/table

static void dotH(QPainter& p, int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x)
        if ((x + y) % 2 == 0)
            p.fillRect(x, y, 1, 1, Shadow);
}
static void dotV(QPainter& p, int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y)
        if ((x + y) % 2 == 0)
            p.fillRect(x, y, 1, 1, Shadow);
}

// items is an already flattened list in display order; every entry is drawn, and level alone sets
// the indent (19 pixels per level) and the connector shape. Rows are 16 pixels tall, and anything
// past r's bottom is clipped.
void tree(QPainter& p, const QRect& r, const QVector<TreeItem>& items, bool focus) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, Window);
    p.setFont(font());
    QFontMetrics fm(p.font());
    const int rh = 16, ind = 19;
    int y0 = r.top() + 1;
    for (int i = 0; i < items.size(); ++i) {
        const TreeItem& it = items[i];
        int y = y0 + i * rh;
        int x = r.left() + 2 + it.level * ind;
        int cy = y + rh / 2;
        // connector lines
        int bx = x + 8;
        dotH(p, bx, bx + 10, cy);
        // vertical line up to parent / to next sibling
        int next = -1;
        // Looks ahead for the next item at the same level, stopping at any shallower one. For
        // levels [0,1,1,0], item 1 finds item 2, while item 2 hits the level-0 item and gets no
        // line past its own centre.
        for (int j = i + 1; j < items.size(); ++j) {
            if (items[j].level < it.level)
                break;
            if (items[j].level == it.level) {
                next = j;
                break;
            }
        }
        // Every row except a first root item gets a line from its top down to its centre. The line
        // continues to the next sibling's centre when there is one.
        if (i > 0 || it.level > 0)
            dotV(p, bx, y, cy);
        if (next >= 0)
            dotV(p, bx, cy, y0 + next * rh + rh / 2);
        if (it.hasChildren) {
            // A 9×9 box over the connector always shows a minus bar, and a vertical bar is added
            // when the node is collapsed.
            QRect box(bx - 4, cy - 4, 9, 9);
            p.fillRect(box, Window);
            p.setPen(Shadow);
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(0, 0, -1, -1));
            hl(p, box.left() + 2, box.right() - 2, cy, Qt::black);
            if (!it.expanded)
                vl(p, bx, box.top() + 2, box.bottom() - 2, Qt::black);
        }
        icon(p, x + 19, y, it.icon);
        int tw = fm.horizontalAdvance(it.text) + 4;
        QRect tr(x + 37, y + 1, tw, rh - 1);
        // A selected item gets the selection colour only while the tree has focus, and Face
        // otherwise. Only the focused case adds the dotted pale-yellow outline.
        if (it.selected) {
            p.fillRect(tr, focus ? Select : Face);
            p.setPen(focus ? Qt::white : Qt::black);
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(tr, Qt::AlignCenter, it.text);
        if (it.selected && focus) {
            QPen pen(QColor(0xFF, 0xFF, 0x80), 1, Qt::CustomDashLine);
            pen.setDashPattern({1, 1});
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(tr.adjusted(0, 0, -1, -1));
        }
    }
    p.restore();
}

// Rows are drawn first and the header last, so the header covers anything from the first row that
// reaches above it, such as the current-cell border.
void table(QPainter& p, const QRect& r, const QStringList& headers, const QVector<int>& widths,
           const QVector<QStringList>& rows, const TableOpts& o) {
    p.save();
    p.setClipRect(r);
    p.fillRect(r, Window);
    p.setFont(font());
    QFontMetrics fm(p.font());
    const int hh = 18, rh = o.rowHeight;
    // In row-header mode the data columns start to the right of a fixed-width column of row
    // numbers.
    int x0 = r.left() + (o.rowHeader ? o.rowHeaderWidth : 0);
    const QColor gridC = o.listStyle ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xC0, 0xC0, 0xC0);
    // rows
    for (int ri = 0; ri * rh + hh < r.height() + rh; ++ri) {
        int y = r.top() + hh + ri * rh;
        bool has = ri < rows.size();
        // A row is selected if it equals selRow, or if it lies in selFrom..selTo; the range
        // applies only when selFrom ≥ 0.
        bool rowSel = has && (ri == o.selRow || (ri >= o.selFrom && ri <= o.selTo && o.selFrom >= 0));
        if (o.rowHeader) {
            QRect hr(r.left(), y, o.rowHeaderWidth, rh);
            p.fillRect(hr, Face);
            frame(p, hr, Light, Shadow);
            p.setPen(Qt::black);
            p.drawText(hr, Qt::AlignCenter, QString::number(ri + o.firstRowNumber));
        }
        int x = x0;
        for (int c = 0; c < widths.size(); ++c) {
            QRect cr(x, y, widths[c], rh);
            // In row-header mode the current cell (selRow, selCol) stays unhighlighted and gets
            // the thick border below.
            bool sel = rowSel && !(o.rowHeader && ri == o.selRow && c == o.selCol);
            if (sel)
                p.fillRect(cr, Select);
            if (o.gridLines) {
                hl(p, cr.left(), cr.right(), cr.bottom(), gridC);
                vl(p, cr.right(), cr.top(), cr.bottom(), gridC);
            }
            if (has && c < rows[ri].size()) {
                QString s = rows[ri][c];
                int tx = cr.left() + 3;
                // A row icon takes 18 pixels at the start of the first column, and the text moves
                // right by the same amount.
                if (c == 0 && !o.rowIcons.isEmpty() && ri < o.rowIcons.size()) {
                    icon(p, cr.left() + 2, cr.top() + (rh - 16) / 2, o.rowIcons[ri]);
                    tx += 18;
                }
                // Check columns show a centred box that is ticked when the cell text is exactly
                // "1". The continue skips the width step at the end of the loop, so x advances
                // here instead.
                if (o.checkColumn.contains(c)) {
                    check(p, cr.left() + (cr.width() - 13) / 2, cr.top() + (rh - 13) / 2,
                          s == QLatin1String("1"), QString());
                    x += widths[c];
                    continue;
                }
                p.setPen(sel ? Qt::white : Qt::black);
                int fl = Qt::AlignVCenter | (o.rightAlign.contains(c) ? Qt::AlignRight : Qt::AlignLeft);
                QRect trr(tx, cr.top(), cr.right() - tx - 3, rh);
                // Text is elided to the cell width minus 3 pixels of padding on each side, so long
                // values never spill into the next column.
                p.drawText(trr, fl, fm.elidedText(s, Qt::ElideRight, trr.width()));
            }
            x += widths[c];
        }
        // The current-cell border starts where columns 0..selCol-1 end, so selCol must index
        // widths. The small filled square at its bottom-right corner is the drag handle.
        if (o.rowHeader && ri == o.selRow && o.selCol >= 0) {
            int cx = x0;
            for (int c = 0; c < o.selCol; ++c)
                cx += widths[c];
            QRect cr(cx - 1, y - 1, widths[o.selCol] + 1, rh + 1);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cr.adjusted(1, 1, 0, 0));
            p.fillRect(cr.right() - 2, cr.bottom() - 2, 5, 5, Qt::black);
        }
    }
    // header
    int x = x0;
    if (o.rowHeader) {
        QRect hr(r.left(), r.top(), o.rowHeaderWidth, hh);
        p.fillRect(hr, Face);
        frame(p, hr, Light, DkShadow);
        frame(p, hr.adjusted(1, 1, -1, -1), Face, Shadow);
    }
    // Header cells run for as many columns as headers or widths lists, whichever is longer. A
    // header without a width entry takes the rest of the row, and the loop stops after it.
    for (int c = 0; c < headers.size() || c < widths.size(); ++c) {
        int w = c < widths.size() ? widths[c] : r.right() - x + 1;
        QRect hr(x, r.top(), w, hh);
        p.fillRect(hr, Face);
        frame(p, hr, Light, DkShadow);
        frame(p, hr.adjusted(1, 1, -1, -1), Face, Shadow);
        if (c < headers.size()) {
            p.setPen(Qt::black);
            // In row-header mode every header is centred. Otherwise columns in rightAlign are
            // right-aligned and the rest left-aligned, matching their cells.
            int fl = Qt::AlignVCenter | ((o.rightAlign.contains(c) && !o.rowHeader)
                                             ? Qt::AlignRight
                                             : (o.rowHeader ? Qt::AlignHCenter : Qt::AlignLeft));
            QRect tr = hr.adjusted(5, 0, -6, 0);
            p.drawText(tr, fl, fm.elidedText(headers[c], Qt::ElideRight, tr.width()));
            if (c == o.sortCol) {
                int ax = hr.right() - 12, ay = hr.center().y();
                // Draws an outlined triangle with its apex up, light on the left and shadow on the
                // right, and closes it with a light base.
                for (int i = 0; i < 4; ++i) {
                    p.fillRect(ax - i, ay - 2 + i, 1, 1, Light);
                    p.fillRect(ax + 1 + i, ay - 2 + i, 1, 1, Shadow);
                }
                hl(p, ax - 3, ax + 4, ay + 2, Light);
            }
        }
        x += w;
        if (c >= widths.size())
            break;
    }
    // Any space right of the last header gets a blank header cell so the header band reaches the
    // right edge.
    if (x <= r.right()) {
        QRect hr(x, r.top(), r.right() - x + 1, hh);
        p.fillRect(hr, Face);
        frame(p, hr, Light, DkShadow);
        frame(p, hr.adjusted(1, 1, -1, -1), Face, Shadow);
    }
    p.restore();
}

// A 16-pixel caption with the same gradient (or bands) as window(), a title clipped 20 pixels
// short of the right end, and a small close box. Returns the area below the caption.
QRect paneTitle(QPainter& p, const QRect& r, const QString& title, bool active) {
    p.save();
    QRect cap(r.left(), r.top(), r.width(), 16);
    captionFill(p, cap, active ? TitleA1 : TitleI1, active ? TitleA2 : TitleI2);
    p.setFont(font(11, true));
    p.setPen(active ? Qt::white : Face);
    p.drawText(cap.adjusted(4, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    QRect cb(cap.right() - 14, cap.top() + 2, 13, 12);
    p.fillRect(cb, Face);
    raised(p, cb);
    int cx = cb.left() + 3, cy = cb.top() + 3;
    // Six rows of paired 2-pixel stamps on the two diagonals draw the close X, one row smaller
    // than the window caption's X.
    for (int i = 0; i < 6; ++i) {
        p.fillRect(cx + i, cy + i, 2, 1, Qt::black);
        p.fillRect(cx + 5 - i, cy + i, 2, 1, Qt::black);
    }
    p.restore();
    return QRect(r.left(), cap.bottom() + 1, r.width(), r.height() - 16);
}

} // namespace ui
