#pragma once
// Test seam for IMediaControls::ForCurrentView(): while an override lives, the look-up answers
// its controls instead of the backend's. Overrides nest; destroying one restores the one before.

#include <memory>
#include <mutex>
#include <utility>

#include "platform/media/IMediaControls.h"

namespace platform {

class MediaControlsOverride {
public:
    explicit MediaControlsOverride(std::shared_ptr<IMediaControls> controls) {
        std::lock_guard lock(Mutex());
        _previous = std::exchange(Slot(), std::move(controls));
    }
    ~MediaControlsOverride() {
        std::lock_guard lock(Mutex());
        Slot() = std::move(_previous);
    }
    MediaControlsOverride(const MediaControlsOverride&) = delete;
    MediaControlsOverride& operator=(const MediaControlsOverride&) = delete;

    // The installed override, or null. Read by the backend's ForCurrentView.
    static std::shared_ptr<IMediaControls> Current() {
        std::lock_guard lock(Mutex());
        return Slot();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<IMediaControls>& Slot() {
        static std::shared_ptr<IMediaControls> slot;
        return slot;
    }

    std::shared_ptr<IMediaControls> _previous;
};

}  // namespace platform
