/*
 * Keeps a count of running releases and a list of coroutines waiting for it to reach zero; the End
 * that gets it there takes the whole list and resumes it.
 */
#include "player/VlcReleases.h"

#include <stdexcept>

namespace TessaryIPTV::JS {

const std::shared_ptr<VlcReleases>& VlcReleases::Process() {
    static const auto releases = std::make_shared<VlcReleases>();
    return releases;
}

void VlcReleases::Begin() {
    const std::lock_guard lock(_mutex);
    ++_running;
}

void VlcReleases::End() {
    std::vector<Waiting> ready;
    {
        const std::lock_guard lock(_mutex);
        if (_running == 0) throw std::logic_error("VlcReleases: more releases ended than began");
        // Taken under the lock but resumed after it: a resumed coroutine may call back into this
        // object, and the mutex is not recursive.
        if (--_running == 0) ready.swap(_waiting);
    }
    for (const auto& waiting : ready) {
        const auto handle = waiting.handle;
        if (waiting.context)
            waiting.context->Post([handle] { handle.resume(); });
        else
            handle.resume();
    }
}

bool VlcReleases::Idle() const {
    const std::lock_guard lock(_mutex);
    return _running == 0;
}

bool VlcReleases::IdleAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // One lock covers reading the count and queueing the handle; otherwise the last End could slip
    // between them and miss this waiter.
    const std::lock_guard lock(releases->_mutex);
    if (releases->_running == 0) return false;
    releases->_waiting.push_back({handle, platform::SyncContext::Current()});
    return true;
}

// Taken by value, so the coroutine's frame keeps the object alive while it waits.
platform::Task<void> VlcReleases::WhenIdle(std::shared_ptr<VlcReleases> releases) {
    IdleAwaiter idle{releases.get()};
    co_await idle;
}

}  // namespace TessaryIPTV::JS
