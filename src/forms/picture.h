#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace forms {

// A decoded picture. Copies share the decoded pixels, so one file decoded once can be shown by several
// controls.
using Picture = QPixmap;

// A picture shown at its natural size in a window with a zoom factor: scaled smoothly to the pixels it
// covers there; at zoom 1 the picture itself.
Picture atZoom(const Picture& picture, double zoom);

// A picture as one control shows it: copied to the screen as it is when it already has the device pixels it
// covers, otherwise scaled smoothly once per picture and size, never per paint.
class ShownPicture {
public:
    void set(const Picture& picture);
    bool isNull() const { return m_picture.isNull(); }
    // Covers every pixel it is drawn over: no transparency.
    bool isOpaque() const { return !m_picture.isNull() && !m_picture.hasAlphaChannel(); }
    // The picture to draw over `shown` pixels on a screen of `ratio` device pixels to one pixel.
    const Picture& at(QSize shown, qreal ratio);

private:
    Picture m_picture;
    Picture m_scaled;
};

// Artwork carried by the program itself (Qt resources).
Picture resourcePicture(const QString& resourcePath);

} // namespace forms
