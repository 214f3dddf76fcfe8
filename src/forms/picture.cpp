#include "forms/picture.h"

#include "forms/errors.h"

#include <QFileInfo>
#include <QImageReader>

namespace forms {

Picture loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        raise(err::FileNotFound);
    if (!info.isFile())
        raise(err::PathFileAccess);
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        raise(err::InvalidPicture);
    return QPixmap::fromImage(image);
}

Picture resourcePicture(const QString& resourcePath) {
    Picture picture(resourcePath);
    if (picture.isNull())
        raise(err::InvalidPicture, QStringLiteral("Bild fehlt im Programm: %1").arg(resourcePath));
    return picture;
}

} // namespace forms
