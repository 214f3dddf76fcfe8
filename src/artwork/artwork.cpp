#include "artwork/artwork.h"

#include <QPixmapCache>

namespace artwork {

static forms::Picture load(const QString& name) {
    // Large enough (in KiB) for every piece of artwork at once, so nothing is decoded twice.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 32 * 1024));
    const QString key = QStringLiteral("artwork:") + name;
    forms::Picture picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = forms::resourcePicture(QStringLiteral(":/artwork/") + name);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

forms::Picture ground() {
    return load(QStringLiteral("ground.jpg"));
}
forms::Picture buttonTexture() {
    return load(QStringLiteral("button.jpg"));
}
forms::Picture productLogo() {
    return load(QStringLiteral("logo.jpg"));
}
forms::Picture glossyPanel() {
    return load(QStringLiteral("panel.jpg"));
}
forms::Picture webStrip() {
    return load(QStringLiteral("webstrip.jpg"));
}
forms::Picture contactCard() {
    return load(QStringLiteral("card.jpg"));
}
forms::Picture wordMark() {
    return load(QStringLiteral("wordmark.jpg"));
}
forms::Picture menuFrame() {
    return load(QStringLiteral("frame.jpg"));
}
forms::Picture infoFrame() {
    return load(QStringLiteral("infoframe.jpg"));
}

QIcon cloudIcon() {
    return QIcon(QStringLiteral(":/artwork/cloud.ico"));
}

QCursor handCursor() {
    return QCursor(load(QStringLiteral("hand.png")), 12, 1);
}

} // namespace artwork
