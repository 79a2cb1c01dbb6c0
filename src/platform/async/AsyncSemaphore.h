#pragma once
// A counting semaphore that waits without blocking a thread. Waiters are served first in,
// first out, and each resumes through the context current at its co_await.

#include <coroutine>
#include <deque>
#include <mutex>

#include "platform/async/SyncContext.h"

namespace platform {

class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int initialCount = 1, int maxCount = 1);
    AsyncSemaphore(const AsyncSemaphore&) = delete;
    AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

    struct WaitAwaiter {
        AsyncSemaphore* semaphore;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    WaitAwaiter WaitAsync() noexcept { return {this}; }

    // Hands the slot to the oldest waiter, or returns it. Throws when the count would pass the
    // maximum.
    void Release();

    int CurrentCount() const;

private:
    struct Waiting {
        std::coroutine_handle<> handle;
        SyncContext* context;
    };

    mutable std::mutex _mutex;
    int _count;
    int _max;
    std::deque<Waiting> _waiters;
};

}  // namespace platform
