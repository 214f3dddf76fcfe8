// Building blocks shared by the slide functions.
#pragma once

#include "data.h"
#include "gui.h"
#include "plot.h"

#include <QImage>
#include <QPainter>

namespace slides {

using namespace ui;

QImage canvas(int w, int h, const QColor& bg = ui::Face);

extern const QStringList kMenus;
extern const QVector<Icon> kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph;

struct AppFrame {
    QRect client; // below the title bar
    QRect work;   // between tool bars and status bar
};

// Maximized main window filling the picture. mdiChild: title of a maximized
// MDI child (its buttons then appear in the menu bar).
AppFrame appWindow(QPainter& p, const QRect& r, const QString& title, const QVector<QVector<Icon>>& toolbars,
                   const QStringList& status, const QVector<int>& statusWidths, int openMenu = -1,
                   bool maximizedChild = false, Icon childIcon = IcoChart);

// MDI child frame, returns client rect
QRect mdiChild(QPainter& p, const QRect& r, const QString& title, bool active, Icon ic);

// a docked project tree
void projectTree(QPainter& p, const QRect& r, int selected, bool focus = true, bool collapsedModels = false);

// spectrum series helper
plot::Series spectrumSeries(double wnMin, double wnMax, double step, double tempC, double conc,
                            const QColor& c, const QString& name, uint64_t seed, bool transmission = false,
                            double offset = 0.0);

QColor seriesColor(int i);

} // namespace slides
