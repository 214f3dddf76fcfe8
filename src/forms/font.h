#pragma once

#include <QFont>
#include <QString>

namespace forms {

// A caption font as the layout names it: family, size in points, weight.
struct Font {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25;
    bool bold = false;
};

// The window's default font, used by every control without a font of its own.
inline Font defaultFont() {
    return {};
}

// Maps the layout's font to an installed substitute ("MS Sans Serif" and "Arial" to Liberation Sans, which
// is metric-compatible with Arial) at a pixel size of 96 dpi, times the window's zoom factor.
QFont toQFont(const Font& font, double zoom = 1.0);

} // namespace forms
