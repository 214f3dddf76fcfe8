#pragma once

#include <QThreadPool>

#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace forms {

// Runs `work` on one of the program's shared worker threads (Qt's global thread pool); its result, or what
// it threw, arrives through the returned future.
template <class Work> std::future<std::invoke_result_t<Work>> onWorker(Work work) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    return result;
}

} // namespace forms
