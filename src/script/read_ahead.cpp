#include "script/read_ahead.h"

#include "forms/worker.h"

#include <QFile>

#include <ctime>

#include <optional>

#include <sys/stat.h>

namespace script {

namespace {

// File times come from a clock that advances in ticks of up to 10 ms: a write in the same tick as the
// stamp leaves the times as they were. A file changed this close before its stamp was taken is read
// again on the click, whatever its stamp says.
constexpr qint64 kTimestampTickNs = 20'000'000;

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

ReadAhead::Stamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,         quint64(info.st_dev),      quint64(info.st_ino),
            info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

qint64 wallClockNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

} // namespace

void ReadAhead::start(const QString& path) {
    m_path = path;
    // Whatever goes wrong there (a script too large for memory) is met again, and reported, when the
    // script is read on the click. The stamp is taken before the reading.
    m_result = forms::onWorker([path] {
        const qint64 readAt = wallClockNs();
        Stamp stamp = stampOf(path);
        return Result{stamp, readAt, readFile(path)};
    });
}

Reading ReadAhead::take(const QString& path) {
    if (m_path == path && m_result.valid()) {
        m_path.clear();
        std::optional<Result> result;
        try {
            result = m_result.get();
        } catch (...) {
        }
        // A file that cannot be read is tried again: its message then tells how things are now.
        const bool settled = result && result->stamp.changedNs + kTimestampTickNs < result->readAtNs &&
                             result->stamp.modifiedNs + kTimestampTickNs < result->readAtNs;
        if (settled && !result->reading.failure && result->stamp == stampOf(path))
            return std::move(result->reading);
    }
    return readFile(path);
}

} // namespace script
