#include "player/picture_path.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> picturePath(const QString& picpath, const QString& name) {
    PictureFolder folder(picpath);
    return folder.find(name);
}

void PictureFolder::reset(const QString& picpath) {
    const std::lock_guard lock(m_mutex);
    m_picpath = picpath;
    m_listings.clear();
}

const QHash<QString, QString>& PictureFolder::listing(const QString& folder) {
    const auto it = m_listings.constFind(folder);
    if (it != m_listings.cend())
        return *it;
    QHash<QString, QString> entries;
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        if (const QString key = entry.toCaseFolded(); !entries.contains(key))
            entries.insert(key, entry);
    return *m_listings.insert(folder, entries);
}

std::optional<QString> PictureFolder::find(const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (relative.trimmed().isEmpty())
        return std::nullopt;

    const std::lock_guard lock(m_mutex);
    const QString folder = QDir::cleanPath(m_picpath);
    const QString path = QDir::cleanPath(m_picpath + relative);
    if (!path.startsWith(folder + u'/'))
        return std::nullopt;
    if (QFileInfo::exists(path))
        return path;

    // Look each part up without regard to case, as written where it exists.
    QString found = folder;
    for (const QString& part : QStringView(path).sliced(folder.size() + 1).toString().split(u'/')) {
        const QDir dir(found);
        QString match = part;
        if (!QFileInfo::exists(dir.filePath(part)))
            match = listing(found).value(part.toCaseFolded(), part);
        found = dir.filePath(match);
    }
    return found;
}
