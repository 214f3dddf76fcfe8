#pragma once

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

// Where a picture named by a demo script lies. The name may use '\' as separator and may differ in letter
// case from the file (scripts are often written on systems that ignore case). A blank name, or one that
// leads out of the picture folder, names no picture.
std::optional<QString> picturePath(const QString& picpath, const QString& name);

// The same lookup for a whole show: each folder is listed at most once, however many slides name a
// picture in the wrong case (a folder may hold tens of thousands of files). Safe to use from several
// threads at once.
class PictureFolder {
public:
    explicit PictureFolder(QString picpath = {}) : m_picpath(std::move(picpath)) {}

    // Forgets what was listed: a new show sees the folder as it is now.
    void reset(const QString& picpath);
    std::optional<QString> find(const QString& name);

private:
    // The entries of a folder by their case-folded names; the first one listed wins.
    const QHash<QString, QString>& listing(const QString& folder);

    std::mutex m_mutex;
    QString m_picpath;
    QHash<QString, QHash<QString, QString>> m_listings;
};
