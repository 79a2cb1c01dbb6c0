#pragma once
// A fixed pool of threads for blocking work. Run(fn) answers a Task that completes with fn's
// result; its awaiter resumes through its own context, so the work never needs the UI thread.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/async/SyncContext.h"
#include "platform/async/Task.h"

namespace platform {

class WorkerPool final : public SyncContext {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool() override;  // runs what is queued, then joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process-wide pool.
    static WorkerPool& Default();

    void Post(std::function<void()> work) override;

    // Awaiting this moves the awaiting coroutine onto a pool thread.
    struct SwitchAwaiter {
        WorkerPool* pool;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { pool->Post([handle] { handle.resume(); }); }
        void await_resume() const noexcept {}
    };
    SwitchAwaiter SwitchTo() noexcept { return {this}; }

    template <typename F>
    Task<std::invoke_result_t<F&>> Run(F work) {
        co_await SwitchTo();
        co_return work();
    }

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;  // joined first on destruction (declared last)
};

// Runs work on the default pool.
template <typename F>
auto RunOnWorkerPool(F work) {
    return WorkerPool::Default().Run(std::move(work));
}

}  // namespace platform
