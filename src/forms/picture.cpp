#include "forms/picture.h"

#include "forms/errors.h"
#include "forms/twips.h"

namespace forms {

Picture atZoom(const Picture& picture, double zoom) {
    if (zoom == 1.0 || picture.isNull())
        return picture;
    return picture.scaled(scaledPixels(picture.width(), zoom), scaledPixels(picture.height(), zoom),
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ShownPicture::set(const Picture& picture) {
    m_picture = picture;
    m_scaled = {};
}

const Picture& ShownPicture::at(QSize shown, qreal ratio) {
    const QSize device = (QSizeF(shown) * ratio).toSize();
    if (m_picture.size() == device && m_picture.devicePixelRatio() == ratio)
        return m_picture;
    if (m_scaled.size() != device) {
        m_scaled = m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    return m_scaled;
}

Picture resourcePicture(const QString& resourcePath) {
    Picture picture(resourcePath);
    if (picture.isNull())
        raise(err::InvalidPicture, QStringLiteral("Bild fehlt im Programm: %1").arg(resourcePath));
    return picture;
}

} // namespace forms
