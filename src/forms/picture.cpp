#include "forms/picture.h"

#include "forms/errors.h"
#include "forms/twips.h"

#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

namespace forms {

namespace {

// By the picture's cache key, which its copies share; by scale. A version is loaded each time a scaled copy
// is made from it and not kept: at 4K a doubled frame holds 12.6 MB, and scaled copies are made once per
// size.
QHash<qint64, std::map<int, std::function<Picture()>>>& sharperVersions() {
    static QHash<qint64, std::map<int, std::function<Picture()>>> versions;
    return versions;
}

// Smoothly scaled copies by picture, device size and pixel ratio, shared by every control that shows one
// picture at one size: the window's ground and the show area's (27.6 MB each full screen on a 4K screen),
// the faces of all buttons. A copy that only this table still holds is let go the next time it is used.
std::map<std::tuple<qint64, int, int, qreal>, Picture>& scaledCopies() {
    static std::map<std::tuple<qint64, int, int, qreal>, Picture> copies;
    return copies;
}

void letGoOfUnusedCopies() {
    std::erase_if(scaledCopies(), [](const auto& entry) { return entry.second.isDetached(); });
}

Picture scaledCopy(const Picture& picture, QSize device, qreal ratio) {
    letGoOfUnusedCopies();
    const auto key = std::tuple(picture.cacheKey(), device.width(), device.height(), ratio);
    if (const auto found = scaledCopies().find(key); found != scaledCopies().end())
        return found->second;
    Picture scaled =
        sourceFor(picture, device).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    scaledCopies().emplace(key, scaled);
    return scaled;
}

} // namespace

void addSharperVersion(const Picture& picture, int scale, std::function<Picture()> load) {
    sharperVersions()[picture.cacheKey()][scale] = std::move(load);
}

void forgetSharperVersions(const Picture& picture) {
    sharperVersions().remove(picture.cacheKey());
}

QSize deviceSize(QSize shown, qreal ratio) {
    return (QSizeF(shown) * ratio).toSize();
}

int versionFor(QSize size, QSize device, const std::vector<int>& scales) {
    if (scales.empty() || (device.width() <= size.width() && device.height() <= size.height()))
        return 1;
    const double needed = std::max(double(device.width()) / std::max(1, size.width()),
                                   double(device.height()) / std::max(1, size.height()));
    const auto version = std::find_if(scales.begin(), scales.end(), [needed](int s) { return s >= needed; });
    return version == scales.end() ? scales.back() : *version;
}

Picture sourceFor(const Picture& picture, QSize device) {
    const auto found = sharperVersions().find(picture.cacheKey());
    if (found == sharperVersions().end())
        return picture;
    std::vector<int> scales;
    for (const auto& version : *found)
        scales.push_back(version.first);
    const int scale = versionFor(picture.size(), device, scales);
    if (scale == 1)
        return picture;
    const std::function<Picture()>& load = found->at(scale);
    const Picture loaded = load ? load() : Picture();
    return loaded.isNull() ? picture : loaded;
}

Picture atZoom(const Picture& picture, double zoom) {
    if (zoom == 1.0 || picture.isNull())
        return picture;
    const QSize device(scaledPixels(picture.width(), zoom), scaledPixels(picture.height(), zoom));
    return scaledCopy(picture, device, picture.devicePixelRatio());
}

void ShownPicture::set(const Picture& picture) {
    m_picture = picture;
    m_scaled = {};
}

bool ShownPicture::isAt(QSize shown, qreal ratio) const {
    return m_picture.size() == deviceSize(shown, ratio) && m_picture.devicePixelRatio() == ratio;
}

const Picture& ShownPicture::at(QSize shown, qreal ratio) {
    if (isAt(shown, ratio))
        return m_picture;
    const QSize device = deviceSize(shown, ratio);
    if (m_scaled.size() != device)
        m_scaled = scaledCopy(m_picture, device, ratio);
    return m_scaled;
}

void ShownPicture::keepOnlyAt(QSize shown, qreal ratio) {
    // A copy over no pixels is no picture: what was read is kept until it is drawn at a size.
    if (m_picture.isNull() || deviceSize(shown, ratio).isEmpty())
        return;
    const Picture original = m_picture;
    m_picture = at(shown, ratio);
    m_scaled = {};
    forgetSharperVersions(original);
    // A copy made earlier at another size, when no new one was needed, goes now.
    letGoOfUnusedCopies();
}

void ShownPicture::dropScaled() {
    m_scaled = {};
    letGoOfUnusedCopies();
}

Picture resourcePicture(const QString& resourcePath) {
    // Read past Qt's pixmap cache, where a pixmap read from a file would stay as long as the cache has room:
    // artwork that is read again each time (the menu's frame, a version for a zoomed copy: 12.6 MB doubled)
    // would otherwise be held after all. The pixels are those a pixmap read from the file has.
    Picture picture = Picture::fromImage(QImageReader(resourcePath).read());
    if (picture.isNull())
        raise(err::InvalidPicture, QStringLiteral("Bild fehlt im Programm: %1").arg(resourcePath));
    return picture;
}

} // namespace forms
