#include "script/read_ahead.h"

#include <QFileInfo>
#include <QThreadPool>

#include <memory>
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
    auto promise = std::make_shared<std::promise<Result>>();
    m_path = path;
    m_result = promise->get_future();
    QThreadPool::globalInstance()->start([promise, path] {
        // Whatever goes wrong here (a script too large for memory) is met again, and reported, when the
        // script is read on the click.
        try {
            Result result{stampOf(path), {}};
            result.reading = readFile(path);
            promise->set_value(std::move(result));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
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
        if (result && !result->reading.failure && result->stamp == stampOf(path))
            return std::move(result->reading);
    }
    return readFile(path);
}

} // namespace script
