#pragma once
// A UI dispatcher that runs nothing until the test pumps it. The thread that creates it is its
// UI thread and has it as the current context.

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/async/IUiDispatcher.h"

namespace tests {

class ManualDispatcher final : public platform::IUiDispatcher {
public:
    ManualDispatcher() : _uiThread(std::this_thread::get_id()) { platform::SyncContext::SetCurrent(this); }
    ~ManualDispatcher() override {
        if (platform::SyncContext::Current() == this) platform::SyncContext::SetCurrent(nullptr);
    }

    void Post(std::function<void()> work) override {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    bool IsUiThread() const override { return std::this_thread::get_id() == _uiThread; }

    // Runs the oldest item; false when there was none.
    bool RunOne() {
        std::function<void()> work;
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty()) return false;
            work = std::move(_queue.front());
            _queue.pop_front();
        }
        platform::ScopedSyncContext current(this);
        RunGuarded(work);
        return true;
    }
    // Runs items, including those they post, until the queue is empty; answers how many ran.
    int RunAll() {
        int count = 0;
        while (RunOne()) ++count;
        return count;
    }
    std::size_t Pending() const {
        std::lock_guard lock(_mutex);
        return _queue.size();
    }

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _queue;
    std::thread::id _uiThread;
};

}  // namespace tests
