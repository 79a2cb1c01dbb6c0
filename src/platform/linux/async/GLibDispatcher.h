#pragma once
// The UI dispatcher on a GLib main context: a locked FIFO drained by one source at default
// priority. The thread that creates it is the UI thread, and the dispatcher becomes that
// thread's current context; the GTK main loop (or Iterate, in tests) runs it.

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/async/IUiDispatcher.h"
#include "platform/linux/GLibHandles.h"

namespace platform::linux_backend {

class GLibDispatcher final : public IUiDispatcher {
public:
    // Runs on mainContext, or on the default context for null.
    explicit GLibDispatcher(GMainContext* mainContext = nullptr);
    ~GLibDispatcher() override;
    GLibDispatcher(const GLibDispatcher&) = delete;
    GLibDispatcher& operator=(const GLibDispatcher&) = delete;

    void Post(std::function<void()> work) override;
    bool IsUiThread() const override;

    // One iteration of the main context; for tests and tools that run no main loop.
    bool Iterate(bool mayBlock);

    // Runs the items queued when it starts, in order. Called by the source.
    void Drain();
    bool HasWork() const;

private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _queue;
    std::thread::id _uiThread;
    // Declared before the source: the source is detached before its context is released.
    GMainContextPtr _context;
    GSourcePtr _source;
};

}  // namespace platform::linux_backend
