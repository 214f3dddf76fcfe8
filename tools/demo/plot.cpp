/*
 * Draws 2-D charts onto a QPainter for the demo slides. A Plot holds an outer rectangle, a data
 * area derived from margins, two axes and style flags, and map() converts data values to pixels
 * for every drawing method. draw() paints the background, then the axes with grid and labels, then
 * each series, then the frame again. legend, peakLabel, vcursor and hband are separate calls
 * outside draw(). Tick positions come from a fixed axis step or from niceTicks, labels are
 * formatted by num with a decimal comma, and colormap turns a 0..1 value into a rainbow colour.
 */
#include "plot.h"
#include "gui.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainterPath>
#include <cmath>

namespace plot {

// Formats with the German locale (decimal comma) and no group separators; the locale object is
// built once, on the first call.
QString num(double v, int decimals) {
    static QLocale loc = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    // Values that would round to zero become exactly 0, so no minus sign appears: v = -0.004 with
    // 2 decimals is below 0.005 and prints "0,00", not "-0,00".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0.0;
    return loc.toString(v, 'f', decimals);
}

// Picks a step of 1, 2, 2.5, 5 or 10 times a power of ten that is at least range / maxTicks, and
// returns every multiple of it within the range. Example: 0..150 with 6 ticks gives raw 25,
// magnitude 10, f 2.5, step 25 and ticks 0, 25, ..., 150. Likewise, 400..4000 with 8 ticks gives
// step 500 and ticks 500..4000.
QVector<double> niceTicks(double a, double b, int maxTicks, double* step) {
    double lo = std::min(a, b), hi = std::max(a, b);
    double range = hi - lo;
    // A maxTicks below 1 is treated as 1.
    double raw = range / std::max(1, maxTicks);
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double s = (f <= 1.0) ? 1 : (f <= 2.0) ? 2 : (f <= 2.5) ? 2.5 : (f <= 5.0) ? 5 : 10;
    s *= mag;
    if (step)
        *step = s;
    QVector<double> t;
    // The 1e-9 tolerances keep a range end that lies exactly on a multiple of the step from being
    // lost to rounding.
    for (double v = std::ceil(lo / s - 1e-9) * s; v <= hi + s * 1e-9; v += s)
        t << v;
    return t;
}

// Returns just enough decimals to show the step: 0.1 gives 1, and 0.05 gives 2 (-log10 is 1.30,
// ceiling 2). The -1e-9 keeps a log result slightly above 1 for 0.1 from becoming 2.
static int autoDecimals(double step) {
    if (step >= 1.0)
        return 0;
    return std::max(0, int(std::ceil(-std::log10(step) - 1e-9)));
}

QColor colormap(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // dark blue - blue - cyan - green - yellow - red - dark red
    static const double pos[] = {0.0, 0.12, 0.35, 0.5, 0.65, 0.88, 1.0};
    static const QColor col[] = {QColor(0, 0, 110),   QColor(0, 40, 230),  QColor(0, 200, 240),
                                 QColor(60, 210, 80), QColor(250, 230, 0), QColor(235, 40, 0),
                                 QColor(120, 0, 0)};
    // Uses the first segment whose upper stop is at or above t; each channel is rounded to the
    // nearest integer.
    for (int i = 0; i < 6; ++i) {
        if (t <= pos[i + 1]) {
            double u = (t - pos[i]) / (pos[i + 1] - pos[i]);
            const QColor &a = col[i], &b = col[i + 1];
            return QColor(int(a.red() + (b.red() - a.red()) * u + 0.5),
                          int(a.green() + (b.green() - a.green()) * u + 0.5),
                          int(a.blue() + (b.blue() - a.blue()) * u + 0.5));
        }
    }
    return col[6];
}

// Margins are in pixels: with outer (0, 0, 640, 480) and the defaults, area starts at (58, 12)
// with size 568 x 428.
Plot::Plot(const QRect& o, const Axis& x, const Axis& y, int left, int bottom, int top, int right)
    : outer(o), ax(x), ay(y) {
    area = QRectF(o.left() + left, o.top() + top, o.width() - left - right, o.height() - top - bottom);
}

// Maps linearly on both axes. y is flipped because pixel y grows downward, and a reversed x axis
// puts max at the left: for x from 400 to 4000 reversed, x = 4000 maps to area.left().
QPointF Plot::map(double x, double y) const {
    double u = (x - ax.min) / (ax.max - ax.min);
    if (ax.reversed)
        u = 1.0 - u;
    double v = (y - ay.min) / (ay.max - ay.min);
    return QPointF(area.left() + u * area.width(), area.bottom() - v * area.height());
}

// Inverse of the x part of map, including the reversed case.
double Plot::unmapX(double px) const {
    double u = (px - area.left()) / area.width();
    if (ax.reversed)
        u = 1.0 - u;
    return ax.min + u * (ax.max - ax.min);
}

// Fills only the backgrounds; the frame and axes come from drawAxes.
void Plot::drawBackground(QPainter& p) const {
    p.fillRect(outer, bg);
    p.fillRect(area.toRect(), areaBg);
}

// Picks the antialiased or plain ui font according to antialiasText.
static QFont axisFont(const Plot& pl, int px, bool bold = false) {
    return pl.antialiasText ? ui::aaFont(px, bold) : ui::font(px, bold);
}

// Ticks come from Axis::step when it is positive. Otherwise niceTicks aims for about one tick per
// 80 px across and per 40 px up, at least 3. The step chosen also sets the automatic decimals and
// the minor tick spacing.
void Plot::drawAxes(QPainter& p) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = axisFont(*this, fontPx);
    p.setFont(f);
    QFontMetrics fm(f);
    QRect a = area.toRect();
    double sx = ax.step, sy = ay.step;
    QVector<double> tx, ty;
    if (sx > 0) {
        for (double v = std::ceil(ax.min / sx - 1e-9) * sx; v <= ax.max + 1e-9 * sx; v += sx)
            tx << v;
    } else {
        tx = niceTicks(ax.min, ax.max, std::max(3, a.width() / 80), &sx);
    }
    if (sy > 0) {
        for (double v = std::ceil(ay.min / sy - 1e-9) * sy; v <= ay.max + 1e-9 * sy; v += sy)
            ty << v;
    } else {
        ty = niceTicks(ay.min, ay.max, std::max(3, a.height() / 40), &sy);
    }
    int dx = ax.decimals >= 0 ? ax.decimals : autoDecimals(sx);
    int dy = ay.decimals >= 0 ? ay.decimals : autoDecimals(sy);
    // The strict comparisons skip grid lines that fall on the frame edges, so they do not cover
    // the frame.
    if (grid) {
        QPen gp(gridColor, 1, Qt::DotLine);
        p.setPen(gp);
        for (double v : tx) {
            int x = int(std::lround(map(v, 0).x()));
            if (x > a.left() && x < a.right())
                p.drawLine(x, a.top(), x, a.bottom());
        }
        for (double v : ty) {
            int y = int(std::lround(map(0, v).y()));
            if (y > a.top() && y < a.bottom())
                p.drawLine(a.left(), y, a.right(), y);
        }
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // Without frameBox, only the bottom and left axis lines are drawn.
    if (frameBox)
        p.drawRect(a);
    else {
        p.drawLine(a.bottomLeft(), a.bottomRight());
        p.drawLine(a.topLeft(), a.bottomLeft());
    }
    for (double v : tx) {
        int x = int(std::lround(map(v, 0).x()));
        p.drawLine(x, a.bottom(), x, a.bottom() + 4);
        QString s = num(v, dx);
        int w = fm.horizontalAdvance(s);
        // Each label box is 4 px wider than the text, centred on the tick and placed 5 px below
        // the area.
        p.drawText(QRect(x - w / 2 - 2, a.bottom() + 5, w + 4, fm.height()), Qt::AlignCenter, s);
    }
    for (double v : ty) {
        int y = int(std::lround(map(0, v).y()));
        p.drawLine(a.left() - 4, y, a.left(), y);
        QString s = num(v, dy);
        // Right-aligned in a 54 px box that ends 6 px left of the area, leaving room for the 4 px
        // tick.
        p.drawText(QRect(a.left() - 60, y - fm.height() / 2, 54, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, s);
    }
    // Draws five minor intervals per major step; the loop starts at the multiple at or below min
    // and skips values before min.
    if (minorTicks) {
        for (double v = std::floor(ax.min / sx) * sx; v <= ax.max; v += sx / 5) {
            if (v < ax.min)
                continue;
            int x = int(std::lround(map(v, 0).x()));
            p.drawLine(x, a.bottom(), x, a.bottom() + 2);
        }
        for (double v = std::floor(ay.min / sy) * sy; v <= ay.max; v += sy / 5) {
            if (v < ay.min)
                continue;
            int y = int(std::lround(map(0, v).y()));
            p.drawLine(a.left() - 2, y, a.left(), y);
        }
    }
    if (!ax.title.isEmpty())
        p.drawText(QRect(a.left(), a.bottom() + 6 + fm.height(), a.width(), fm.height() + 4), Qt::AlignCenter,
                   ax.title);
    if (!ay.title.isEmpty()) {
        p.save();
        // Rotates -90 degrees about a point 4 px inside the outer left edge at the area's vertical
        // centre, so the title reads bottom to top.
        p.translate(outer.left() + 4, a.center().y());
        p.rotate(-90);
        p.drawText(QRect(-a.height() / 2, 0, a.height(), fm.height() + 2), Qt::AlignCenter, ay.title);
        p.restore();
    }
    if (!title.isEmpty()) {
        p.setFont(axisFont(*this, fontPx, true));
        // Centred in the band between the outer top and the area top, in bold.
        p.drawText(QRect(a.left(), outer.top() + 2, a.width(), a.top() - outer.top() - 2), Qt::AlignCenter,
                   title);
    }
    p.restore();
}

// Draws marker kind 1 to 5, as numbered in Series, centred at c with size sz; other kinds draw
// nothing. The pen comes from the caller, and the brush is changed without being restored, so both
// callers wrap the call in save/restore.
static void marker(QPainter& p, QPointF c, int kind, int sz, const QColor& col) {
    double h = sz / 2.0;
    switch (kind) {
    case 1:
        p.setBrush(col);
        p.drawRect(QRectF(c.x() - h, c.y() - h, sz, sz));
        break;
    case 2:
        p.setBrush(Qt::white);
        p.drawEllipse(c, h, h);
        break;
    case 3:
        p.drawLine(QPointF(c.x() - h, c.y() - h), QPointF(c.x() + h, c.y() + h));
        p.drawLine(QPointF(c.x() - h, c.y() + h), QPointF(c.x() + h, c.y() - h));
        break;
    case 4:
        p.setBrush(col);
        p.drawPolygon(QPolygonF(
            {QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y() + h), QPointF(c.x() - h, c.y() + h)}));
        break;
    case 5:
        p.setBrush(col);
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y()),
                                 QPointF(c.x(), c.y() + h), QPointF(c.x() - h, c.y())}));
        break;
    }
}

void Plot::drawSeries(QPainter& p, const Series& s) const {
    p.save();
    // Clipped half a pixel inside the area, so curves and fills stay off the frame line.
    p.setClipRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    // Antialiasing is off while ui::reducedColors() is true, which avoids blended edge colours.
    p.setRenderHint(QPainter::Antialiasing, !ui::reducedColors());
    if (s.fillToZero && s.pts.size() > 1) {
        QPolygonF poly;
        // With one fillBase value per point, the polygon runs along the curve and back along the
        // base in reverse. Otherwise it closes down to zero, or to the bottom edge when ay.min is
        // above zero.
        if (s.fillBase.size() == s.pts.size()) {
            for (const auto& pt : s.pts)
                poly << map(pt.x(), pt.y());
            for (int i = s.pts.size() - 1; i >= 0; --i)
                poly << map(s.pts[i].x(), s.fillBase[i]);
        } else {
            poly << map(s.pts.first().x(), std::max(ay.min, 0.0));
            for (const auto& pt : s.pts)
                poly << map(pt.x(), pt.y());
            poly << map(s.pts.last().x(), std::max(ay.min, 0.0));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(s.fill);
        p.drawPolygon(poly);
    }
    QPen pen(s.color, s.width, s.style);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Sticks replace the polyline and start from the same baseline as the fill.
    if (s.sticks) {
        for (const auto& pt : s.pts)
            p.drawLine(map(pt.x(), std::max(ay.min, 0.0)), map(pt.x(), pt.y()));
    } else if (s.style != Qt::NoPen && s.pts.size() > 1) {
        QPolygonF poly;
        poly.reserve(s.pts.size());
        for (const auto& pt : s.pts)
            poly << map(pt.x(), pt.y());
        p.drawPolyline(poly);
    }
    // Markers are drawn last, with a 1 px pen, so they sit on top of the line.
    if (s.marker) {
        p.setPen(QPen(s.color, 1));
        for (const auto& pt : s.pts)
            marker(p, map(pt.x(), pt.y()), s.marker, s.markerSize, s.color);
    }
    p.restore();
}

// The order matters: the grid comes before the curves so the curves cover it, and the curves come
// before the final frame.
void Plot::draw(QPainter& p, const QVector<Series>& series) const {
    drawBackground(p);
    drawAxes(p);
    for (const auto& s : series)
        drawSeries(p, s);
    // redraw frame on top of curves
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    if (frameBox)
        p.drawRect(area.toRect());
    p.restore();
}

void Plot::legend(QPainter& p, const QVector<Series>& series, int corner, const QString& heading) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = axisFont(*this, fontPx);
    p.setFont(f);
    QFontMetrics fm(f);
    // The width is the widest of the bold heading and of each name plus 34 px for the sample line
    // (7 to 29) and gap. Unnamed series are skipped in both sizing and drawing.
    int w = heading.isEmpty() ? 0 : QFontMetrics(axisFont(*this, fontPx, true)).horizontalAdvance(heading);
    int n = 0;
    for (const auto& s : series)
        if (!s.name.isEmpty()) {
            w = std::max(w, fm.horizontalAdvance(s.name) + 34);
            ++n;
        }
    int lh = fm.height() + 3;
    // Example: line height 13 + 3 = 16, so three named series with a heading give 3 * 16 + 8 + 16
    // = 72 px.
    int h = n * lh + 8 + (heading.isEmpty() ? 0 : lh);
    w += 14;
    QRect a = area.toRect();
    QRect r;
    // 1 is top left, 2 bottom right, 3 bottom left, and 0 or any other value top right, each 10 px
    // inside the area.
    switch (corner) {
    case 1:
        r = QRect(a.left() + 10, a.top() + 10, w, h);
        break;
    case 2:
        r = QRect(a.right() - 10 - w, a.bottom() - 10 - h, w, h);
        break;
    case 3:
        r = QRect(a.left() + 10, a.bottom() - 10 - h, w, h);
        break;
    default:
        r = QRect(a.right() - 10 - w, a.top() + 10, w, h);
        break;
    }
    // The grey shadow is offset by 2 px and drawn first, so the white box covers all but its edge.
    p.fillRect(r.translated(2, 2), QColor(0xA0, 0xA0, 0xA0));
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    int y = r.top() + 4;
    if (!heading.isEmpty()) {
        p.setFont(axisFont(*this, fontPx, true));
        p.drawText(QRect(r.left() + 7, y, w, lh), Qt::AlignVCenter | Qt::AlignLeft, heading);
        p.setFont(f);
        y += lh;
    }
    for (const auto& s : series) {
        if (s.name.isEmpty())
            continue;
        int cy = y + lh / 2;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, !ui::reducedColors());
        p.setPen(
            QPen(s.color, std::max<qreal>(1.0, s.width), s.style == Qt::NoPen ? Qt::SolidLine : s.style));
        // A marker-only series gets no sample line; NoPen is replaced by a solid pen so that
        // sticks still show.
        if (s.style != Qt::NoPen || s.sticks)
            p.drawLine(QPointF(r.left() + 7, cy), QPointF(r.left() + 29, cy));
        if (s.marker) {
            p.setPen(QPen(s.color, 1));
            marker(p, QPointF(r.left() + 18, cy), s.marker, s.markerSize, s.color);
        }
        p.restore();
        p.setPen(Qt::black);
        p.drawText(QRect(r.left() + 34, y, w, lh), Qt::AlignVCenter | Qt::AlignLeft, s.name);
        y += lh;
    }
    p.restore();
}

// dy places the text top relative to the point, with negative values moving it up. The leader
// starts 3 px above the point, and a nonzero dxPix bends it sideways over its last 6 px.
void Plot::peakLabel(QPainter& p, double x, double y, const QString& text, int dy, int dxPix) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPointF c = map(x, y);
    QFont f = axisFont(*this, fontPx - 1);
    p.setFont(f);
    QFontMetrics fm(f);
    p.setPen(QColor(0x40, 0x40, 0x40));
    int top = int(c.y()) + dy;
    int cx = int(c.x());
    if (dxPix == 0) {
        p.drawLine(cx, int(c.y()) - 3, cx, top + 2);
    } else {
        p.drawLine(cx, int(c.y()) - 3, cx, top + 8);
        p.drawLine(cx, top + 8, cx + dxPix, top + 2);
    }
    p.save();
    // After the -90 degree rotation, the text runs upward from the top point; shifting by half the
    // ascent centres the glyphs on the leader.
    p.translate(cx + dxPix + fm.ascent() / 2 - 1, top);
    p.rotate(-90);
    p.setPen(Qt::black);
    p.drawText(QPoint(0, 0), text);
    p.restore();
    p.restore();
}

// Draws a dashed line over the area height, less 1 px at each end. The optional tag sits in a box
// 4 px right of the line near the top and always uses the plain font, whatever antialiasText says.
void Plot::vcursor(QPainter& p, double x, const QColor& c, const QString& tag) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    int px = int(std::lround(map(x, 0).x()));
    p.setPen(QPen(c, 1, Qt::DashLine));
    p.drawLine(px, int(area.top()) + 1, px, int(area.bottom()) - 1);
    if (!tag.isEmpty()) {
        QFont f = ui::font(fontPx);
        p.setFont(f);
        QFontMetrics fm(f);
        QRect r(px + 4, int(area.top()) + 4, fm.horizontalAdvance(tag) + 8, fm.height() + 4);
        p.fillRect(r, ui::InfoBk);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, tag);
    }
    p.restore();
}

// Fills the full data height between x1 and x2. normalized() handles x1 > x2 and reversed axes,
// and the intersection clips the band to the area.
void Plot::hband(QPainter& p, double x1, double x2, const QColor& c) const {
    QPointF a = map(x1, ay.min), b = map(x2, ay.max);
    p.fillRect(QRectF(a, b).normalized().intersected(area), c);
}

} // namespace plot
