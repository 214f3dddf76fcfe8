#include "forms/picture.h"

#include "forms/errors.h"
#include "forms/twips.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace forms {

namespace {

struct SharperVersion {
    std::function<Picture()> load;
    Picture loaded;
};

// By the picture's cache key, which its copies share; by scale.
QHash<qint64, std::map<int, SharperVersion>>& sharperVersions() {
    static QHash<qint64, std::map<int, SharperVersion>> versions;
    return versions;
}

} // namespace

void addSharperVersion(const Picture& picture, int scale, std::function<Picture()> load) {
    sharperVersions()[picture.cacheKey()][scale] = {std::move(load), {}};
}

Picture sourceFor(const Picture& picture, QSize device) {
    if (device.width() <= picture.width() && device.height() <= picture.height())
        return picture;
    const auto found = sharperVersions().find(picture.cacheKey());
    if (found == sharperVersions().end() || found->empty())
        return picture;
    const double needed = std::max(double(device.width()) / std::max(1, picture.width()),
                                   double(device.height()) / std::max(1, picture.height()));
    auto version =
        std::find_if(found->begin(), found->end(), [needed](const auto& v) { return v.first >= needed; });
    if (version == found->end())
        version = std::prev(found->end());
    SharperVersion& v = version->second;
    if (v.loaded.isNull() && v.load)
        v.loaded = std::exchange(v.load, nullptr)();
    return v.loaded.isNull() ? picture : v.loaded;
}

Picture atZoom(const Picture& picture, double zoom) {
    if (zoom == 1.0 || picture.isNull())
        return picture;
    const QSize device(scaledPixels(picture.width(), zoom), scaledPixels(picture.height(), zoom));
    Picture scaled =
        sourceFor(picture, device).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(picture.devicePixelRatio());
    return scaled;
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
        m_scaled =
            sourceFor(m_picture, device).scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
