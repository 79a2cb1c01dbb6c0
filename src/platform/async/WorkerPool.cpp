/*
 * Runs posted callables on a fixed set of threads that share one queue under _mutex. Post queues
 * an item and wakes one thread, Loop takes items in order and runs them outside the lock, and the
 * destructor sets _stopping and joins once the queue is drained.
 */
#include "platform/async/WorkerPool.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform {

WorkerPool::WorkerPool(std::size_t threads) {
    // With no threads at all, queued work would wait for ever.
    threads = std::max<std::size_t>(threads, 1);
    _threads.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) thread.join();
}

WorkerPool& WorkerPool::Default() {
    static WorkerPool pool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8));
    return pool;
}

void WorkerPool::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    _wake.notify_one();
}

void WorkerPool::Loop() {
    // Makes the pool the current context of its threads, so a coroutine that suspends on a Task
    // here is resumed by a Post back to the pool.
    SyncContext::SetCurrent(this);
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_queue.empty()) return;  // stopping, and nothing left to run
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            work();
        } catch (const std::exception& ex) {
            // Coroutine bodies keep their failures; only a raw posted callable can get here.
            std::fprintf(stderr, "WorkerPool: posted work threw: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "WorkerPool: posted work threw\n");
        }
    }
}

}  // namespace platform
