// Simple 3-D views (surface plot, ball-and-stick molecule) painted with QPainter.
#pragma once

#include "data.h"

#include <QPainter>
#include <QRect>
#include <QString>
#include <QVector>

namespace view3d {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Camera {
    double az = 35; // degrees
    double el = 28; // degrees
    double scale = 200;
    QPointF center;
    QPointF project(double x, double y, double z, double* depth = nullptr) const;
};

struct SurfaceOpts {
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1, zmin = 0, zmax = 1;
    bool xReversed = false;
    QString xTitle, yTitle, zTitle;
    double xStep = 0, yStep = 0, zStep = 0;
    int zDecimals = 1;
    double zScale = 0.9;  // box height relative to half width
    double yExtent = 1.0; // box depth relative to its width
    int meshEveryX = 6;   // mesh line every n columns
    int meshEveryY = 1;
};

// z[iy][ix]; x runs along columns, y along rows
void surface(QPainter& p, const QVector<QVector<double>>& z, const SurfaceOpts& o, const Camera& cam);
void colorBar(QPainter& p, const QRect& r, double zmin, double zmax, const QString& title, double step,
              int decimals);

struct MolOpts {
    QVector<Vec3> displacement; // per atom, Angstrom
    double arrowScale = 3.0;
    bool labels = false;
    int selected = -1;
    bool darkBackground = true;
};
// rotation angles in degrees (about x, then y, then z)
void molecule(QPainter& p, const QRect& r, const QVector<data::Atom>& atoms, const QVector<data::Bond>& bonds,
              double rx, double ry, double rz, double pxPerA, const MolOpts& o);

} // namespace view3d
