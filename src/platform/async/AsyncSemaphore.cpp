/*
 * Keeps a count of free slots and a queue of suspended coroutines under one mutex. A released slot
 * goes straight to the oldest waiter, and _count rises only when nobody waits.
 */
#include "platform/async/AsyncSemaphore.h"

#include <stdexcept>

#include "platform/async/Task.h"

namespace platform {

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : _count(initialCount), _max(maxCount) {
    if (initialCount < 0 || maxCount < 1 || initialCount > maxCount)
        throw std::invalid_argument("AsyncSemaphore: bad counts");
}

bool AsyncSemaphore::WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    std::lock_guard lock(semaphore->_mutex);
    if (semaphore->_count > 0) {
        --semaphore->_count;
        return false;  // got the slot: go on at once
    }
    semaphore->_waiters.push_back({handle, SyncContext::Current()});
    return true;
}

void AsyncSemaphore::Release() {
    Waiting next;
    {
        std::lock_guard lock(_mutex);
        if (_waiters.empty()) {
            if (_count >= _max) throw std::logic_error("AsyncSemaphore: released more often than taken");
            ++_count;
            return;
        }
        next = _waiters.front();
        _waiters.pop_front();
    }
    // Runs after the mutex is released: without a context the waiter resumes inline here and may
    // call Release itself, which would lock the same mutex again.
    detail::ResumeThrough(next.context, next.handle);
}

int AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(_mutex);
    return _count;
}

}  // namespace platform
