#include "platform/async/Delay.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// One thread that sleeps until the earliest deadline and then hands the waiter to its context.
class TimerThread {
public:
    using Clock = std::chrono::steady_clock;

    static TimerThread& Instance() {
        static TimerThread timer;
        return timer;
    }

    void Schedule(Clock::time_point deadline, SyncContext* context, std::coroutine_handle<> handle) {
        {
            std::lock_guard lock(_mutex);
            _entries.emplace(deadline, Entry{context, handle});
        }
        _wake.notify_one();
    }

    ~TimerThread() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread.join();
    }

private:
    struct Entry {
        SyncContext* context;
        std::coroutine_handle<> handle;
    };

    TimerThread() : _thread([this] { Loop(); }) {}

    void Loop() {
        std::unique_lock lock(_mutex);
        while (!_stopping) {
            if (_entries.empty()) {
                _wake.wait(lock);
                continue;
            }
            auto first = _entries.begin();
            if (Clock::now() < first->first) {
                _wake.wait_until(lock, first->first);
                continue;
            }
            Entry entry = first->second;
            _entries.erase(first);
            lock.unlock();
            detail::ResumeThrough(entry.context, entry.handle);
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::multimap<Clock::time_point, Entry> _entries;
    bool _stopping = false;
    std::thread _thread;  // last: started after the members it uses
};

struct DelayAwaiter {
    std::chrono::milliseconds duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        TimerThread::Instance().Schedule(TimerThread::Clock::now() + duration, SyncContext::Current(), handle);
    }
    void await_resume() const noexcept {}
};

}  // namespace

Task<void> Delay(std::chrono::milliseconds duration) {
    // The timer resumes this frame through the caller's context; the Task's own awaiter then
    // sees a completed task and goes on inline, so there is exactly one hop.
    DelayAwaiter timer{duration};
    co_await timer;
}

}  // namespace platform
