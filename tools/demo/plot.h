// Simple 2-D chart drawing (axes, grid, curves, legend) for the demo slides.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

namespace plot {

QString num(double v, int decimals); // German decimal comma, no grouping

struct Axis {
    double min = 0, max = 1;
    QString title;
    bool reversed = false;
    int decimals = -1; // -1: automatic
    double step = 0;   // 0: automatic
};

struct Series {
    QVector<QPointF> pts;
    QColor color = Qt::blue;
    qreal width = 1.0;
    Qt::PenStyle style = Qt::SolidLine;
    QString name;
    int marker = 0; // 0 none, 1 square, 2 circle, 3 cross, 4 triangle, 5 diamond
    int markerSize = 5;
    bool sticks = false;      // vertical sticks from zero
    bool fillToZero = false;  // fill down to zero, or down to fillBase if given
    QVector<double> fillBase; // lower bound of the fill, one value per point
    QColor fill;
};

struct Plot {
    QRect outer; // whole chart area (inside the window)
    QRectF area; // data area
    Axis ax, ay;
    bool grid = true;
    bool minorTicks = true;
    QColor bg = Qt::white;
    QColor areaBg = Qt::white;
    QColor gridColor = QColor(0xD8, 0xD8, 0xD8);
    QString title;
    int fontPx = 11;
    bool frameBox = true;
    bool antialiasText = false; // for print previews drawn at small sizes

    Plot(const QRect& outer, const Axis& x, const Axis& y, int left = 58, int bottom = 40, int top = 12,
         int right = 14);
    QPointF map(double x, double y) const;
    double unmapX(double px) const;

    void drawBackground(QPainter& p) const;
    void drawAxes(QPainter& p) const;
    void drawSeries(QPainter& p, const Series& s) const;
    void draw(QPainter& p, const QVector<Series>& series) const;
    void legend(QPainter& p, const QVector<Series>& series, int corner = 0,
                const QString& heading = QString()) const; // 0 tr, 1 tl, 2 br, 3 bl
    // label rotated by 90 degrees above a peak; dxPix moves the text sideways
    void peakLabel(QPainter& p, double x, double y, const QString& text, int dy = -14, int dxPix = 0) const;
    void vcursor(QPainter& p, double x, const QColor& c, const QString& tag = QString()) const;
    void hband(QPainter& p, double x1, double x2, const QColor& c) const;
};

QVector<double> niceTicks(double a, double b, int maxTicks, double* step);

// colour map 0..1 -> rainbow as used by the surface and contour views
QColor colormap(double t);

} // namespace plot
