#include "player/picture_path.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> picturePath(const QString& picpath, const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (relative.trimmed().isEmpty())
        return std::nullopt;

    const QString folder = QDir::cleanPath(picpath);
    const QString path = QDir::cleanPath(picpath + relative);
    if (!path.startsWith(folder + u'/'))
        return std::nullopt;
    if (QFileInfo::exists(path))
        return path;

    // Look each part up without regard to case, as written where it exists.
    QString found = folder;
    for (const QString& part : QStringView(path).sliced(folder.size() + 1).toString().split(u'/')) {
        const QDir dir(found);
        QString match = part;
        if (!QFileInfo::exists(dir.filePath(part))) {
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        found = dir.filePath(match);
    }
    return found;
}
