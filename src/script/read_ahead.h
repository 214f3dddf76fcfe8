#pragma once

#include "script/script_reader.h"

#include <QDateTime>
#include <QString>

#include <future>

namespace script {

// A script read on a worker thread while the viewer looks at the menu, so that "Demo - Molvekquell" finds
// it read. What the reader returns never depends on when it was read: a file that changed, appeared or
// went away since is read again.
class ReadAhead {
public:
    // Starts reading the script at `path` on a worker; a reading started earlier is dropped.
    void start(const QString& path);
    // The reading of the script at `path` as the file is now: the one read ahead when it is of this file
    // and the file is unchanged (waiting for it if it is not done yet), otherwise one read now.
    Reading take(const QString& path);

    // What tells a changed file: its size and modification time, or that it is not there.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

private:
    struct Result {
        Stamp stamp; // taken before reading
        Reading reading;
    };
    QString m_path;
    std::future<Result> m_result;
};

} // namespace script
