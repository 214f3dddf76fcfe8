/*
 * Paints two kinds of 3-D scene with QPainter, using its own projection and back-to-front drawing
 * instead of a depth buffer. The first is a surface plot of a grid of z values inside a labelled
 * box, with a matching vertical colour bar. The second is a ball-and-stick molecule. The surface
 * plot and the colour bar both take colours from plot::colormap over zmin..zmax, so the two agree
 * when given the same range. Each painting function brackets its work with save/restore, so the
 * caller's painter state comes back unchanged.
 */
#include "view3d.h"
#include "gui.h"
#include "plot.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMap>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace view3d {

// Degrees-to-radians factor for Camera angles and molecule rotations.
static const double kDeg = 3.141592653589793 / 180.0;

// Rotates (x, y) by az about the vertical axis, then tilts by el, and scales about center with
// screen y flipped. For example, with az=0 and el=0, x goes straight to screen x, z goes to screen
// up, and y becomes depth.
QPointF Camera::project(double x, double y, double z, double* depth) const {
    double a = az * kDeg, e = el * kDeg;
    double xr = x * std::cos(a) - y * std::sin(a);
    double yr = x * std::sin(a) + y * std::cos(a);
    // Depth is only computed when asked for; a larger value is farther away, which the surface's
    // descending sort relies on.
    if (depth)
        *depth = yr * std::cos(e) - z * std::sin(e);
    return QPointF(center.x() + scale * xr, center.y() - scale * (z * std::cos(e) + yr * std::sin(e)));
}

// Returns the multiples of step lying between a and b, in either order. For example, 0..1 with
// step 0.25 gives 0, 0.25, 0.5, 0.75, 1. The 1e-9 slack keeps endpoints that rounding lands just
// past.
static QVector<double> ticks(double a, double b, double step) {
    QVector<double> t;
    // A step of zero or less means automatic ticks from plot::niceTicks, aiming at 5.
    if (step <= 0)
        return plot::niceTicks(a, b, 5, nullptr);
    for (double v = std::ceil(std::min(a, b) / step - 1e-9) * step; v <= std::max(a, b) + 1e-9 * step;
         v += step)
        t << v;
    return t;
}

// Expects z[iy][ix] with at least two rows and two columns, because the grid spacing divides by
// nx-1 and ny-1.
void surface(QPainter& p, const QVector<QVector<double>>& z, const SurfaceOpts& o, const Camera& cam) {
    p.save();
    const int ny = z.size(), nx = z[0].size();
    const double sa = std::sin(cam.az * kDeg), ca = std::cos(cam.az * kDeg);
    // Maps xmin..xmax onto -1..1, or onto 1..-1 when xReversed.
    auto X = [&](double v) {
        double u = (v - o.xmin) / (o.xmax - o.xmin);
        return o.xReversed ? 1.0 - 2.0 * u : -1.0 + 2.0 * u;
    };
    auto Y = [&](double v) { return -1.0 + 2.0 * (v - o.ymin) / (o.ymax - o.ymin); };
    // Box heights run from 0 at zmin to zScale at zmax.
    auto Z = [&](double v) { return o.zScale * (v - o.zmin) / (o.zmax - o.zmin); };
    const double E = o.yExtent; // depth of the box relative to its width
    // Every box point goes through P, so y is stretched by yExtent everywhere the box is drawn.
    auto P = [&](double x, double y, double zz) { return cam.project(x, y * E, zz); };

    const double H = o.zScale;
    // Picks the sides that end up deeper under Camera::project. When sin(az)>0 the x=+1 side gains
    // depth, so that side becomes the back wall; the same holds for y with cos(az).
    const double backX = sa > 0 ? 1.0 : -1.0;
    const double backY = ca > 0 ? 1.0 : -1.0;
    QVector<double> tx = ticks(o.xmin, o.xmax, o.xStep);
    QVector<double> ty = ticks(o.ymin, o.ymax, o.yStep);
    QVector<double> tz = ticks(o.zmin, o.zmax, o.zStep);

    // back planes
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor wall(0xF2, 0xF2, 0xF2), wallLine(0xB8, 0xB8, 0xB8);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    p.setBrush(wall);
    // Floor first, then the two far walls, so the surface painted afterwards covers them.
    p.drawPolygon(QPolygonF({P(-1, -1, 0), P(1, -1, 0), P(1, 1, 0), P(-1, 1, 0)}));
    p.setBrush(QColor(0xEA, 0xEA, 0xEA));
    p.drawPolygon(QPolygonF({P(-1, backY, 0), P(1, backY, 0), P(1, backY, H), P(-1, backY, H)}));
    p.setBrush(QColor(0xE2, 0xE2, 0xE2));
    p.drawPolygon(QPolygonF({P(backX, -1, 0), P(backX, 1, 0), P(backX, 1, H), P(backX, -1, H)}));
    p.setPen(QPen(wallLine, 1, Qt::DotLine));
    // Dotted gridlines at the tick values, on the floor and up the far walls.
    for (double v : tx) {
        double x = X(v);
        p.drawLine(P(x, -1, 0), P(x, 1, 0));
        p.drawLine(P(x, backY, 0), P(x, backY, H));
    }
    for (double v : ty) {
        double y = Y(v);
        p.drawLine(P(-1, y, 0), P(1, y, 0));
        p.drawLine(P(backX, y, 0), P(backX, y, H));
    }
    for (double v : tz) {
        double zz = Z(v);
        p.drawLine(P(-1, backY, zz), P(1, backY, zz));
        p.drawLine(P(backX, -1, zz), P(backX, 1, zz));
    }

    // surface quads, far to near
    struct Quad {
        double depth;
        int ix, iy;
    };
    QVector<Quad> quads;
    quads.reserve((nx - 1) * (ny - 1));
    // Grid columns and rows are spread evenly over the box regardless of the data range. For
    // example, nx=3 gives -1, 0, 1, or 1, 0, -1 when reversed.
    QVector<double> xs(nx), ys(ny);
    for (int i = 0; i < nx; ++i)
        xs[i] = o.xReversed ? 1.0 - 2.0 * i / (nx - 1) : -1.0 + 2.0 * i / (nx - 1);
    for (int j = 0; j < ny; ++j)
        ys[j] = -1.0 + 2.0 * j / (ny - 1);
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            double d;
            // Sorts by the depth of the cell centre at its mean height.
            cam.project((xs[i] + xs[i + 1]) / 2, E * (ys[j] + ys[j + 1]) / 2,
                        Z((z[j][i] + z[j][i + 1] + z[j + 1][i] + z[j + 1][i + 1]) / 4), &d);
            quads << Quad{d, i, j};
        }
    // Descending depth draws far cells first so near ones overpaint them; the stable sort keeps
    // row-major order among ties.
    std::stable_sort(quads.begin(), quads.end(),
                     [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    // Light direction in box coordinates, close to unit length.
    const double lx = -0.35, ly = -0.55, lz = 0.76;
    QPen mesh(QColor(0x20, 0x20, 0x20, 150), 0.6);
    for (const Quad& q : quads) {
        int i = q.ix, j = q.iy;
        double z00 = Z(z[j][i]), z10 = Z(z[j][i + 1]), z01 = Z(z[j + 1][i]), z11 = Z(z[j + 1][i + 1]);
        // normal from the diagonals
        double ax = xs[i + 1] - xs[i], ay = E * (ys[j + 1] - ys[j]);
        // The normal is the cross product of the two cell diagonals. It is flipped to point upward
        // so shading is the same when x is reversed and ax turns negative.
        double ux = ax, uy = ay, uz = z11 - z00;
        double vx = -ax, vy = ay, vz = z01 - z10;
        double nxv = uy * vz - uz * vy, nyv = uz * vx - ux * vz, nzv = ux * vy - uy * vx;
        double nl = std::sqrt(nxv * nxv + nyv * nyv + nzv * nzv);
        if (nzv < 0) {
            nxv = -nxv;
            nyv = -nyv;
            nzv = -nzv;
        }
        // Lambert term clamped at zero, mapped into 0.62..1. For example, a flat cell has a normal
        // along z alone, giving 0.62+0.38*0.76, about 0.91.
        double shade = 0.62 + 0.38 * std::max(0.0, (nxv * lx + nyv * ly + nzv * lz) / nl);
        // Colour comes from the mean raw value normalised by zmin..zmax, before the shading
        // darkens it.
        double t = ((z[j][i] + z[j][i + 1] + z[j + 1][i] + z[j + 1][i + 1]) / 4 - o.zmin) / (o.zmax - o.zmin);
        QColor c = plot::colormap(t);
        c = QColor(int(c.red() * shade), int(c.green() * shade), int(c.blue() * shade));
        QPolygonF poly({P(xs[i], ys[j], z00), P(xs[i + 1], ys[j], z10), P(xs[i + 1], ys[j + 1], z11),
                        P(xs[i], ys[j + 1], z01)});
        // Outlining each cell in its own fill colour covers the hairline gaps between neighbouring
        // cells.
        p.setPen(QPen(c, 0.8));
        p.setBrush(c);
        p.drawPolygon(poly);
        p.setPen(mesh);
        // Mesh edges are drawn on every meshEveryY-th row and every meshEveryX-th column, plus the
        // outer edges of the last row and last column. For example, meshEveryX=6 with nx=25 draws
        // columns 0, 6, 12 and 18, plus the right edge of cell 23.
        if (j % o.meshEveryY == 0)
            p.drawLine(poly[0], poly[1]);
        if (j + 1 == ny - 1)
            p.drawLine(poly[3], poly[2]);
        if (i % o.meshEveryX == 0)
            p.drawLine(poly[0], poly[3]);
        if (i + 1 == nx - 1)
            p.drawLine(poly[1], poly[2]);
    }

    // front box edges and axes
    p.setPen(QPen(Qt::black, 1));
    // Front edges lie on the sides opposite the back walls.
    double fx = -backX, fy = -backY;
    p.drawLine(P(-1, fy, 0), P(1, fy, 0));
    p.drawLine(P(fx, -1, 0), P(fx, 1, 0));
    // z axis on the leftmost corner
    double cxs[4] = {-1, 1, 1, -1}, cys[4] = {-1, -1, 1, 1};
    int left = 0;
    for (int k = 1; k < 4; ++k)
        if (P(cxs[k], cys[k], 0).x() < P(cxs[left], cys[left], 0).x())
            left = k;
    double zx = cxs[left], zy = cys[left];
    p.drawLine(P(zx, zy, 0), P(zx, zy, H));

    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = ui::font(11);
    p.setFont(f);
    QFontMetrics fm(f);
    // Centres the text on the point; AlignRight puts the text's right edge at the point, and
    // AlignLeft puts its left edge there.
    auto text = [&](QPointF at, const QString& s, int align) {
        int w = fm.horizontalAdvance(s), h = fm.height();
        QRectF r(at.x() - w / 2.0, at.y() - h / 2.0, w, h);
        if (align & Qt::AlignRight)
            r.moveRight(at.x());
        if (align & Qt::AlignLeft)
            r.moveLeft(at.x());
        p.drawText(r, Qt::AlignCenter, s);
    };
    // X labels get no decimals when xStep is at least 1, otherwise one decimal, including the
    // automatic case where xStep is 0.
    int xd = o.xStep >= 1 ? 0 : 1;
    for (double v : tx) {
        double x = X(v);
        p.setPen(Qt::black);
        // P multiplies y by E, so fy*(1+0.05/E) lands at fy*E+0.05*fy. The tick therefore sticks
        // out 0.05 box units whatever yExtent is.
        p.drawLine(P(x, fy, 0), P(x, fy * (1 + 0.05 / E), 0));
        text(P(x, fy * (1 + 0.14 / E), 0), plot::num(v, xd), 0);
    }
    for (double v : ty) {
        double y = Y(v);
        // Y ticks extend 5% past the front x edge, and their labels are right-aligned a further 4
        // px out.
        p.drawLine(P(fx, y, 0), P(fx * 1.05, y, 0));
        text(P(fx * 1.13, y, 0) - QPointF(4, 0), plot::num(v, 0), Qt::AlignRight);
    }
    for (double v : tz) {
        double zz = Z(v);
        // Z ticks point 5 px left of the z axis, with labels right-aligned 8 px left.
        QPointF a = P(zx, zy, zz);
        p.drawLine(a, a - QPointF(5, 0));
        text(a - QPointF(8, 0), plot::num(v, o.zDecimals), Qt::AlignRight);
    }
    p.setFont(ui::font(11, true));
    // The text lambda holds fm by reference, so it must be re-measured for the bold font used by
    // the titles.
    fm = QFontMetrics(p.font());
    text(P(0, fy * (1 + 0.30 / E), 0), o.xTitle, 0);
    text(P(fx * 1.22, 0, 0) - QPointF(34, -18), o.yTitle, Qt::AlignRight);
    // The z title is rotated to read bottom-to-top, 58 px left of the axis at half the box height.
    QPointF zt = P(zx, zy, H / 2) - QPointF(58, 0);
    p.save();
    p.translate(zt);
    p.rotate(-90);
    text(QPointF(0, 0), o.zTitle, 0);
    p.restore();
    // This second restore matches the save at the top of the function; the one before it closed
    // the rotation.
    p.restore();
}

// Draws an 18 px wide gradient bar 20 px below r's top, leaving a title strip above it, with ticks
// every step from the first multiple at or above zmin; step must be positive.
void colorBar(QPainter& p, const QRect& r, double zmin, double zmax, const QString& title, double step,
              int decimals) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QRect bar(r.left(), r.top() + 20, 18, r.height() - 30);
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        // One pixel row at a time, with t running from 0 at the bottom row up to just under 1 at
        // the top.
        double t = double(bar.bottom() - y) / bar.height();
        p.fillRect(bar.left(), y, bar.width(), 1, plot::colormap(t));
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    p.setFont(ui::font(11));
    QFontMetrics fm(p.font());
    for (double v = std::ceil(zmin / step - 1e-9) * step; v <= zmax + 1e-9; v += step) {
        // For example, zmin=0, zmax=10 and a 100 px bar place v=5 at 50 px above the bottom.
        int y = bar.bottom() - int(std::lround((v - zmin) / (zmax - zmin) * bar.height()));
        p.drawLine(bar.right(), y, bar.right() + 4, y);
        p.drawText(QRect(bar.right() + 7, y - fm.height() / 2, 60, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, plot::num(v, decimals));
    }
    p.setFont(ui::font(11, true));
    // The title strip is 16 px tall and extends 10 px past r on each side.
    p.drawText(QRect(r.left() - 10, r.top(), r.width() + 20, 16), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.restore();
}

// --------------------------------------------------------------- molecule

static QColor atomColor(const QString& el) {
    // Colours are chosen by symbol; any other symbol gets the default grey.
    if (el == QLatin1String("H"))
        return QColor(0xE8, 0xE8, 0xE8);
    if (el == QLatin1String("O"))
        return QColor(0xE0, 0x22, 0x18);
    if (el == QLatin1String("N"))
        return QColor(0x30, 0x50, 0xF0);
    return QColor(0x78, 0x78, 0x78);
}

// Radius in the same length unit as the atom coordinates; pxPerA converts it to pixels.
static double atomRadius(const QString& el) {
    if (el == QLatin1String("H"))
        return 0.24;
    if (el == QLatin1String("O"))
        return 0.36;
    return 0.38;
}

// The rot lambda applies rz first, then rx, then ry, always about the molecule's centroid.
void molecule(QPainter& p, const QRect& r, const QVector<data::Atom>& atoms, const QVector<data::Bond>& bonds,
              double rx, double ry, double rz, double pxPerA, const MolOpts& o) {
    p.save();
    p.setClipRect(r);
    if (o.darkBackground) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x00, 0x00, 0x10));
        g.setColorAt(1, QColor(0x18, 0x28, 0x50));
        p.fillRect(r, g);
    } else {
        p.fillRect(r, Qt::white);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // rotation matrix
    double a = rx * kDeg, b = ry * kDeg, c = rz * kDeg;
    auto rot = [&](Vec3 v) {
        // about z
        Vec3 t{v.x * std::cos(c) - v.y * std::sin(c), v.x * std::sin(c) + v.y * std::cos(c), v.z};
        // about x
        Vec3 u{t.x, t.y * std::cos(a) - t.z * std::sin(a), t.y * std::sin(a) + t.z * std::cos(a)};
        // about y
        return Vec3{u.x * std::cos(b) + u.z * std::sin(b), u.y, -u.x * std::sin(b) + u.z * std::cos(b)};
    };
    // centre of molecule
    Vec3 cen;
    // Atoms are centred on their mean position, so the rotation spins the molecule in place.
    for (const auto& at : atoms) {
        cen.x += at.x;
        cen.y += at.y;
        cen.z += at.z;
    }
    cen.x /= atoms.size();
    cen.y /= atoms.size();
    cen.z /= atoms.size();
    QVector<Vec3> pos;
    for (const auto& at : atoms)
        pos << rot(Vec3{at.x - cen.x, at.y - cen.y, at.z - cen.z});
    QPointF mid = r.center();
    auto scr = [&](const Vec3& v) {
        // Simple perspective with the eye at z=25: a point at z=5 is scaled by 1/(1-0.2)=1.25, and
        // points with negative z shrink.
        double persp = 1.0 / (1.0 - v.z / 25.0);
        return QPointF(mid.x() + v.x * pxPerA * persp, mid.y() - v.y * pxPerA * persp);
    };
    auto pscale = [&](const Vec3& v) { return 1.0 / (1.0 - v.z / 25.0); };

    // An atom (kind 0) or one half of a bond (kind 1) running from atom i to the midpoint toward
    // atom j.
    struct Prim {
        double z;
        int kind; // 0 atom, 1 half bond
        int i, j, order;
    };
    QVector<Prim> prims;
    for (int i = 0; i < pos.size(); ++i)
        prims << Prim{pos[i].z, 0, i, -1, 0};
    for (const auto& bd : bonds) {
        // Each half-bond sorts at the depth three quarters of the way toward its own atom, pushed
        // back by 0.05, so that atom's sphere is drawn over the stick end.
        prims << Prim{(pos[bd.a].z * 3 + pos[bd.b].z) / 4 - 0.05, 1, bd.a, bd.b, bd.order};
        prims << Prim{(pos[bd.b].z * 3 + pos[bd.a].z) / 4 - 0.05, 1, bd.b, bd.a, bd.order};
    }
    // Ascending z is back to front, because larger z is nearer under the perspective above.
    std::stable_sort(prims.begin(), prims.end(), [](const Prim& x, const Prim& y) { return x.z < y.z; });

    // A flat band of half-width w with a gradient across it to suggest roundness; bands shorter
    // than half a pixel are skipped because their direction is undefined.
    auto cylinder = [&](QPointF p1, QPointF p2, double w, const QColor& col) {
        QPointF d = p2 - p1;
        double len = std::hypot(d.x(), d.y());
        if (len < 0.5)
            return;
        QPointF n(-d.y() / len * w, d.x() / len * w);
        QPolygonF poly({p1 + n, p2 + n, p2 - n, p1 - n});
        QLinearGradient g(p1 + n, p1 - n);
        g.setColorAt(0.0, col.darker(260));
        g.setColorAt(0.3, col.lighter(135));
        g.setColorAt(0.55, col);
        g.setColorAt(1.0, col.darker(300));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(poly);
    };

    for (const Prim& pr : prims) {
        if (pr.kind == 0) {
            const Vec3& v = pos[pr.i];
            QPointF c0 = scr(v);
            double rad = atomRadius(atoms[pr.i].el) * pxPerA * pscale(v);
            QColor col = atomColor(atoms[pr.i].el);
            // The gradient centre and focus sit up and to the left to give a highlight.
            QRadialGradient g(c0 - QPointF(rad * 0.35, rad * 0.4), rad * 1.35,
                              c0 - QPointF(rad * 0.35, rad * 0.4));
            g.setColorAt(0.0, QColor(255, 255, 255));
            g.setColorAt(0.25, col.lighter(115));
            g.setColorAt(0.75, col.darker(170));
            g.setColorAt(1.0, col.darker(400));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c0, rad, rad);
            // The selected atom gets a dashed ring 4 px outside its sphere.
            if (pr.i == o.selected) {
                p.setPen(QPen(QColor(0xFF, 0xFF, 0x40), 1.5, Qt::DashLine));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c0, rad + 4, rad + 4);
            }
        } else {
            const Vec3 &va = pos[pr.i], &vb = pos[pr.j];
            Vec3 m{(va.x + vb.x) / 2, (va.y + vb.y) / 2, (va.z + vb.z) / 2};
            QPointF pa = scr(va), pm = scr(m);
            // Each half-bond takes the colour of the atom it starts from, and its width from that
            // atom's perspective scale.
            QColor col = atomColor(atoms[pr.i].el);
            double w = 0.11 * pxPerA * pscale(va);
            // Order-2 bonds become two sticks at 0.6w, offset 0.95w to each side; every other
            // order draws one stick.
            if (pr.order == 2) {
                // two thinner sticks, offset in screen plane
                QPointF d = pm - pa;
                double len = std::hypot(d.x(), d.y());
                QPointF n = len > 0 ? QPointF(-d.y() / len, d.x() / len) * (w * 0.95) : QPointF();
                cylinder(pa + n, pm + n, w * 0.6, col);
                cylinder(pa - n, pm - n, w * 0.6, col);
            } else {
                cylinder(pa, pm, w, col);
            }
        }
    }

    // Arrows are drawn after every atom and bond, so they lie on top. Only atoms that have a
    // displacement entry get one, and zero vectors are skipped.
    if (!o.displacement.isEmpty()) {
        for (int i = 0; i < pos.size() && i < o.displacement.size(); ++i) {
            const Vec3& dv = o.displacement[i];
            double l = std::sqrt(dv.x * dv.x + dv.y * dv.y + dv.z * dv.z);
            if (l < 1e-6)
                continue;
            // The displacement is rotated but not centred, since it is a direction added to the
            // atom's rotated position.
            Vec3 tip = rot(Vec3{dv.x * o.arrowScale, dv.y * o.arrowScale, dv.z * o.arrowScale});
            Vec3 e{pos[i].x + tip.x, pos[i].y + tip.y, pos[i].z + tip.z};
            QPointF p1 = scr(pos[i]), p2 = scr(e);
            QPointF d = p2 - p1;
            double len = std::hypot(d.x(), d.y());
            // Arrows shorter than 3 px on screen are skipped.
            if (len < 3)
                continue;
            QPointF u = d / len, n(-u.y(), u.x());
            QColor ac(0x30, 0xF0, 0x40);
            p.setPen(QPen(QColor(0x00, 0x40, 0x00), 5, Qt::SolidLine, Qt::RoundCap));
            // The shaft stops 8 px short of the tip: a 5 px dark stroke first, then a 3 px bright
            // stroke over it.
            p.drawLine(p1, p2 - u * 8);
            p.setPen(QPen(ac, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(p1, p2 - u * 8);
            p.setPen(QPen(QColor(0x00, 0x40, 0x00), 1));
            p.setBrush(ac);
            // The head runs from 3 px past the tip back to 10 px behind it and is 12 px wide.
            p.drawPolygon(QPolygonF({p2 + u * 3, p2 - u * 10 + n * 6, p2 - u * 10 - n * 6}));
        }
    }

    if (o.labels) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(ui::font(11, true));
        QMap<QString, int> count;
        for (int i = 0; i < atoms.size(); ++i) {
            // Atoms are numbered per element in input order, for example H1, H2, O1.
            int k = ++count[atoms[i].el];
            QPointF c0 = scr(pos[i]);
            double rad = atomRadius(atoms[i].el) * pxPerA * pscale(pos[i]);
            QString s = atoms[i].el + QString::number(k);
            p.setPen(QColor(0, 0, 0));
            QRectF tr(c0.x() + rad * 0.5, c0.y() - rad - 12, 40, 14);
            // A black copy offset by 1 px acts as a shadow under the light label.
            p.drawText(tr.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, s);
            p.setPen(QColor(0xFF, 0xFF, 0xA0));
            p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter, s);
        }
    }

    // axis triad
    p.setRenderHint(QPainter::Antialiasing, true);
    // Axis triad 40 px in from the bottom-left corner. It uses rot without perspective, so each
    // unit axis appears as a 26 px screen vector.
    QPointF o0(r.left() + 40, r.bottom() - 40);
    const char* names[3] = {"x", "y", "z"};
    QColor cols[3] = {QColor(0xF0, 0x40, 0x40), QColor(0x40, 0xE0, 0x40), QColor(0x50, 0x80, 0xFF)};
    Vec3 ax[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    p.setFont(ui::font(11, true));
    for (int k = 0; k < 3; ++k) {
        Vec3 t = rot(ax[k]);
        QPointF e = o0 + QPointF(t.x * 26, -t.y * 26);
        p.setPen(QPen(cols[k], 2));
        p.drawLine(o0, e);
        // Each letter is placed 8 px beyond its axis tip along the same direction.
        p.drawText(QRectF(e.x() - 6 + t.x * 8, e.y() - 7 - t.y * 8, 12, 14), Qt::AlignCenter,
                   QString::fromLatin1(names[k]));
    }
    // Restores the clip and all other state set since the save at the top of the function.
    p.restore();
}

} // namespace view3d
