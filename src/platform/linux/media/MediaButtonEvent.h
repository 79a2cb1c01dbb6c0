#pragma once
// The button-pressed event of the media controls: a list of handlers that the controls' thread
// calls in subscription order. Unhooking waits for a running call to return, so once a
// subscription is reset its handler's captures may go.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/IMediaControls.h"

namespace platform::linux_backend {

class MediaButtonEvent : public std::enable_shared_from_this<MediaButtonEvent> {
public:
    MediaButtonEvent() = default;  // held by a std::shared_ptr: subscriptions keep a weak one

    MediaButtonSubscription Subscribe(IMediaControls::ButtonPressedHandler handler);
    // Calls every handler on the calling thread. A handler may unhook itself or another one; an
    // unhooked handler is not called again, this press included.
    void Raise(MediaButton button);

private:
    void Unsubscribe(std::uint64_t id);

    struct Entry {
        std::uint64_t id;
        IMediaControls::ButtonPressedHandler handler;
        bool removed;
    };

    std::mutex _mutex;  // held while the handlers run
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    // The thread inside Raise, so that an unhook from a handler does not wait for itself.
    std::atomic<std::thread::id> _raisingThread{};
};

}  // namespace platform::linux_backend
