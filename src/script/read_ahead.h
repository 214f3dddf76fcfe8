#pragma once

#include "script/script_reader.h"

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

    // What tells a changed file: which file it is (a new file under the same name, as an archive or a
    // copy leaves it), its size, and its modification and change times in nanoseconds (the change time
    // moves with every write, even one that sets the modification time back, as `cp -p` does); or that it
    // is not there.
    struct Stamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

private:
    struct Result {
        Stamp stamp;     // taken before reading
        qint64 readAtNs; // when it was taken, on the clock the file system stamps writes with
        Reading reading;
    };
    QString m_path;
    std::future<Result> m_result;
};

} // namespace script
