#include "forms/font.h"

#include "forms/twips.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace forms {

QFont toQFont(const Font& font, double zoom) {
    QFont qfont;
    const QString name = font.name.toLower();
    const QString substitute = QStringLiteral("Liberation Sans");
    const QString fallback = QStringLiteral("DejaVu Sans");
    if (name == u"arial" || name == u"ms sans serif")
        qfont.setFamilies(QStringList{substitute, fallback});
    else
        qfont.setFamilies(QStringList{font.name, substitute, fallback});
    // Sizes of 0, below 0 or beyond what fonts allow still give a finite font of at least one pixel.
    const double points = std::isfinite(font.size) ? std::clamp(font.size, 0.0, 720.0) : 0.0;
    qfont.setPixelSize(std::max(pointsToPixels(points, zoom), 1));
    qfont.setBold(font.bold);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

} // namespace forms
