#pragma once
// One current synchronization context per thread: the place an awaited operation sends its
// continuation. Threads without one resume continuations inline.

#include <functional>

namespace platform {

class SyncContext {
public:
    virtual ~SyncContext() = default;

    // Queues work to run later on this context. Safe from any thread; never runs inline.
    virtual void Post(std::function<void()> work) = 0;
    // Runs work on this context and returns when it has run. The default runs it inline.
    virtual void Send(std::function<void()> work);

    static SyncContext* Current() noexcept;
    static void SetCurrent(SyncContext* context) noexcept;
};

// Makes a context current for a scope and restores the previous one on every path.
class ScopedSyncContext {
public:
    explicit ScopedSyncContext(SyncContext* context) noexcept : _previous(SyncContext::Current()) {
        SyncContext::SetCurrent(context);
    }
    ~ScopedSyncContext() { SyncContext::SetCurrent(_previous); }
    ScopedSyncContext(const ScopedSyncContext&) = delete;
    ScopedSyncContext& operator=(const ScopedSyncContext&) = delete;

private:
    SyncContext* _previous;
};

}  // namespace platform
