#pragma once
// Counts the libvlc releases handed to the worker pool, and lets their end be awaited: by the
// host before it makes its players again, and by the shutdown path, so that the process never
// exits while libvlc's threads still run. One count per session, one for the whole process.

#include <coroutine>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/async/SyncContext.h"
#include "platform/async/Task.h"

namespace TessaryIPTV::JS {

class VlcReleases {
public:
    // The releases of every session, the ended sessions' included.
    static const std::shared_ptr<VlcReleases>& Process();

    // A release was handed over / has ended. Safe from any thread.
    void Begin();
    void End();
    bool Idle() const;

    // Completes once no release counted here runs; resumes through the context current at the
    // co_await (inline where there is none).
    static platform::Task<void> WhenIdle(std::shared_ptr<VlcReleases> releases);

private:
    struct Waiting {
        std::coroutine_handle<> handle;
        platform::SyncContext* context;
    };
    struct IdleAwaiter {
        VlcReleases* releases;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };

    mutable std::mutex _mutex;
    std::size_t _running = 0;
    std::vector<Waiting> _waiting;
};

}  // namespace TessaryIPTV::JS
