#pragma once
// RunSync: runs an asynchronous operation to completion on the calling thread by pumping a
// private single-thread context until the operation ends, then restores the thread's previous
// context on every path.
//
// The operation must not wait for work queued to the calling thread by any other route (the UI
// dispatcher, when called on the UI thread): that thread runs only the private loop meanwhile.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "platform/async/SyncContext.h"
#include "platform/async/Task.h"

namespace TessaryIPTV::JS::Common {

// The failure RunSync raises; Inner() is the operation's own failure.
class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::exception_ptr inner)
        : std::runtime_error("AsyncHelpers.Run method threw an exception."), _inner(std::move(inner)) {}
    const std::exception_ptr& Inner() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
};

class AsyncHelpers {
public:
    static void RunSync(const std::function<platform::Task<void>()>& task);

    template <typename T>
    static T RunSync(const std::function<platform::Task<T>()>& task);

    // The private context: a locked FIFO that only the thread in BeginMessageLoop drains.
    class ExclusiveSynchronizationContext final : public platform::SyncContext {
    public:
        void Post(std::function<void()> work) override;
        [[noreturn]] void Send(std::function<void()> work) override;
        ExclusiveSynchronizationContext* CreateCopy() noexcept { return this; }

        void EndMessageLoop();
        void BeginMessageLoop();

        std::exception_ptr InnerException;

    private:
        bool done = false;  // read and written on the looping thread only
        std::mutex itemsLock;
        std::condition_variable workItemsWaiting;  // paired with a pending count: an auto-reset event
        bool signalled = false;
        std::deque<std::function<void()>> items;
    };

private:
    template <typename T>
    static platform::Task<void> Body(ExclusiveSynchronizationContext& context,
                                     const std::function<platform::Task<T>()>& task, T& result) {
        try {
            result = co_await task();
        } catch (...) {
            context.InnerException = std::current_exception();
        }
        context.EndMessageLoop();
    }
    static platform::Task<void> Body(ExclusiveSynchronizationContext& context,
                                     const std::function<platform::Task<void>()>& task);

    template <typename Run>
    static void Pump(Run&& start);
};

template <typename Run>
void AsyncHelpers::Pump(Run&& start) {
    ExclusiveSynchronizationContext context;
    platform::ScopedSyncContext current(&context);
    context.Post([&] { start(context); });
    context.BeginMessageLoop();
}

template <typename T>
T AsyncHelpers::RunSync(const std::function<platform::Task<T>()>& task) {
    T result{};
    Pump([&](ExclusiveSynchronizationContext& context) { (void)Body<T>(context, task, result); });
    return result;
}

}  // namespace TessaryIPTV::JS::Common
