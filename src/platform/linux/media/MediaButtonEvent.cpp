#include "platform/linux/media/MediaButtonEvent.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace platform::linux_backend {

MediaButtonSubscription MediaButtonEvent::Subscribe(IMediaControls::ButtonPressedHandler handler) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        _entries.push_back({id, std::move(handler), false});
    }
    return MediaButtonSubscription([weak = weak_from_this(), id] {
        if (const auto event = weak.lock()) event->Unsubscribe(id);
    });
}

void MediaButtonEvent::Raise(MediaButton button) {
    std::lock_guard lock(_mutex);
    _raisingThread = std::this_thread::get_id();
    // A handler that throws breaks its contract; the others still hear the press, then the
    // first failure goes on to the caller.
    std::exception_ptr failure;
    // By index: a handler that unhooks only marks its entry, so the vector stays as it is.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removed) continue;
        try {
            _entries[i].handler(button);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    _raisingThread = std::thread::id();
    std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
    if (failure) std::rethrow_exception(failure);
}

void MediaButtonEvent::Unsubscribe(std::uint64_t id) {
    const auto matches = [id](const Entry& entry) { return entry.id == id; };
    if (_raisingThread.load() == std::this_thread::get_id()) {
        // Called from a handler: Raise holds the lock on this thread and erases after its loop.
        const auto found = std::find_if(_entries.begin(), _entries.end(), matches);
        if (found != _entries.end()) found->removed = true;
        return;
    }
    std::lock_guard lock(_mutex);
    std::erase_if(_entries, matches);
}

}  // namespace platform::linux_backend
