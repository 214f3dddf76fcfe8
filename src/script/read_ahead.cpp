#include "script/read_ahead.h"

#include "forms/worker.h"

#include <QFileInfo>

#include <optional>

namespace script {

namespace {

ReadAhead::Stamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

} // namespace

void ReadAhead::start(const QString& path) {
    m_path = path;
    // Whatever goes wrong there (a script too large for memory) is met again, and reported, when the
    // script is read on the click. The stamp is taken before the reading.
    m_result = forms::onWorker([path] { return Result{stampOf(path), readFile(path)}; });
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
        if (result && !result->reading.failure && result->stamp == stampOf(path))
            return std::move(result->reading);
    }
    return readFile(path);
}

} // namespace script
