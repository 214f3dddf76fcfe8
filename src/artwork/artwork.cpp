#include "artwork/artwork.h"

#include "forms/worker.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>

#include <future>
#include <vector>

namespace artwork {

namespace {

// Artwork being decoded on a worker since start-up, by resource path; taken out when first used.
QHash<QString, std::shared_future<QImage>>& prefetched() {
    static QHash<QString, std::shared_future<QImage>> images;
    return images;
}

} // namespace

// The version of a piece of artwork drawn at `scale` times its size, where there is one; empty otherwise.
static QString scaledResource(const QString& plain, int scale) {
    const qsizetype dot = plain.lastIndexOf(u'.');
    const QString scaled = plain.left(dot) + QStringLiteral("@%1x").arg(scale) + plain.mid(dot);
    return QFile::exists(scaled) ? scaled : QString();
}

// The scales at which a piece of artwork has sharper versions to scale a zoomed copy from; none for such a
// version itself.
static std::vector<int> sharperScales(const QString& resource) {
    std::vector<int> scales;
    for (const int scale : {2, 3}) {
        if (!resource.contains(u'@') && !scaledResource(resource, scale).isEmpty())
            scales.push_back(scale);
    }
    return scales;
}

// The version drawn at twice the size when the windows are shown with more than one device pixel to a
// pixel, so that artwork stays as sharp as text; otherwise the picture itself. (A picture zoomed up in full
// screen is drawn from its version at twice or three times its size: forms::addSharperVersion.)
static QString resourceFor(const QString& name) {
    QString plain = QStringLiteral(":/artwork/") + name;
    if (qGuiApp->devicePixelRatio() <= 1.0)
        return plain;
    const QString doubled = scaledResource(plain, 2);
    return doubled.isEmpty() ? plain : doubled;
}

// `keep`: the picture stays in the pixmap cache; otherwise each call decodes it afresh (for artwork that
// its control lets go of while hidden).
static forms::Picture load(const QString& name, bool keep = true) {
    // Large enough (in KiB) for every piece of artwork at once, so nothing is decoded twice.
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), 64 * 1024));
    const QString resource = resourceFor(name);
    const QString key = QStringLiteral("artwork:") + resource;
    forms::Picture picture;
    if (!keep || !QPixmapCache::find(key, &picture)) {
        const auto decoding = prefetched().constFind(resource);
        QImage image;
        if (decoding != prefetched().cend()) {
            image = decoding->get();
            prefetched().erase(decoding);
        }
        picture =
            image.isNull() ? forms::resourcePicture(resource) : forms::Picture::fromImage(std::move(image));
        if (resource.contains(u'@'))
            picture.setDevicePixelRatio(2.0);
        for (const int scale : sharperScales(resource)) {
            const QString sharper = scaledResource(resource, scale);
            forms::addSharperVersion(picture, scale, [sharper] { return forms::resourcePicture(sharper); });
        }
        if (keep)
            QPixmapCache::insert(key, picture);
    }
    return picture;
}

void prefetch() {
    // In the order the window is built in, so the first it needs is the first done. Decoding these cold
    // (loading the JPEG decoder with them) takes longer than the rest of building the window; on a worker
    // it overlaps with that.
    for (const char* name : {"ground.jpg", "button.jpg", "hand.png", "webstrip.jpg", "card.jpg", "logo.jpg",
                             "wordmark.jpg", "frame.jpg", "panel.jpg"}) {
        const QString resource = resourceFor(QString::fromLatin1(name));
        if (prefetched().contains(resource))
            continue;
        prefetched().insert(resource,
                            forms::onWorker([resource] { return QImageReader(resource).read(); }).share());
    }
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
forms::Picture menuFrame(QSize device) {
    const QString name = QStringLiteral("frame.jpg");
    const QString resource = resourceFor(name);
    // The picture's size, from its header, decides which version is read: reading the picture itself only to
    // scale a copy from its doubled version cost 3 MB and 5 ms more on each return to the menu full screen.
    const int scale = forms::versionFor(QImageReader(resource).size(), device, sharperScales(resource));
    if (scale == 1)
        return load(name, false);
    prefetched().remove(resource);
    forms::Picture picture = forms::resourcePicture(scaledResource(resource, scale));
    picture.setDevicePixelRatio(scale);
    return picture;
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

QString productLogoName() {
    return QStringLiteral("Logo: Molvekquell, technisch-wissenschaftliche Software");
}
QString wordMarkName() {
    return QStringLiteral("Logo: halvorn-office");
}
QString contactCardName() {
    return QStringLiteral("HALVORN-OFFICE, Ingenieurbüro für technische Software, Am Lindenhang 12, "
                          "D-12345 Musterstadt, Tel. 0123 / 456 78-0, Fax 0123 / 456 78-99, "
                          "info@halvorn-office.example");
}
QString webStripName() {
    return QStringLiteral("www.halvorn-office.example");
}

} // namespace artwork
