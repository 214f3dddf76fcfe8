#pragma once

#include <QPixmap>
#include <QString>

namespace forms {

// A decoded picture. Copies share the decoded pixels, so one file decoded once can be shown by several
// controls.
using Picture = QPixmap;

// Decodes a bitmap, JPEG, PNG or any format Qt's image plugins read. A missing file raises FileNotFound,
// a file that is not a readable picture InvalidPicture.
Picture loadPicture(const QString& path);

// A picture shown at its natural size in a window with a zoom factor: scaled smoothly to the pixels it
// covers there; at zoom 1 the picture itself.
Picture atZoom(const Picture& picture, double zoom);

// Artwork carried by the program itself (Qt resources).
Picture resourcePicture(const QString& resourcePath);

} // namespace forms
