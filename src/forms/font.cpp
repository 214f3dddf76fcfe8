#include "forms/font.h"

#include "forms/twips.h"

#include <QStringList>

#include <algorithm>

namespace forms {

QFont toQFont(const Font& font) {
    QFont qfont;
    const QString name = font.name.toLower();
    const QString substitute = QStringLiteral("Liberation Sans");
    const QString fallback = QStringLiteral("DejaVu Sans");
    if (name == u"arial" || name == u"ms sans serif")
        qfont.setFamilies(QStringList{substitute, fallback});
    else
        qfont.setFamilies(QStringList{font.name, substitute, fallback});
    // Sizes of 0 or beyond what fonts allow still give a readable, finite font.
    qfont.setPixelSize(std::clamp(pointsToPixels(font.size), 1, 1000));
    qfont.setBold(font.bold);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

} // namespace forms
