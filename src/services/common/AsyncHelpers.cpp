#include "services/common/AsyncHelpers.h"

#include "platform/core/Error.h"

namespace TessaryIPTV::JS::Common {

void AsyncHelpers::RunSync(const std::function<platform::Task<void>()>& task) {
    Pump([&](ExclusiveSynchronizationContext& context) { (void)Body(context, task); });
}

platform::Task<void> AsyncHelpers::Body(ExclusiveSynchronizationContext& context,
                                        const std::function<platform::Task<void>()>& task) {
    try {
        co_await task();
    } catch (...) {
        context.InnerException = std::current_exception();
    }
    context.EndMessageLoop();
}

void AsyncHelpers::ExclusiveSynchronizationContext::Post(std::function<void()> work) {
    // Signalled while the lock is held: once a poster lets go of the lock it never touches the
    // context again, so the looping thread may end and destroy it at any moment after.
    std::lock_guard lock(itemsLock);
    items.push_back(std::move(work));
    signalled = true;
    workItemsWaiting.notify_one();
}

void AsyncHelpers::ExclusiveSynchronizationContext::Send(std::function<void()>) {
    throw platform::Error(platform::ErrorKind::NotSupported, "We cannot send to our same thread");
}

void AsyncHelpers::ExclusiveSynchronizationContext::EndMessageLoop() {
    Post([this] { done = true; });
}

void AsyncHelpers::ExclusiveSynchronizationContext::BeginMessageLoop() {
    while (!done) {
        std::function<void()> item;
        {
            std::unique_lock lock(itemsLock);
            if (!items.empty()) {
                item = std::move(items.front());
                items.pop_front();
            } else {
                workItemsWaiting.wait(lock, [this] { return signalled; });
                signalled = false;
                continue;
            }
        }
        item();
        if (InnerException) throw AggregateException(InnerException);
    }
}

}  // namespace TessaryIPTV::JS::Common
