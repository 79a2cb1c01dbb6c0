#pragma once
// Records the button presses that reach a handler, and the threads they arrive on.

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/IMediaControls.h"

namespace tests {

inline const char* ButtonName(platform::MediaButton button) {
    static const char* const names[] = {
        "Play", "Pause", "Stop", "Record", "FastForward", "Rewind", "Next", "Previous", "ChannelUp", "ChannelDown",
    };
    return names[static_cast<int>(button)];
}

class PressRecorder {
public:
    platform::IMediaControls::ButtonPressedHandler Handler() {
        return [this](platform::MediaButton button) {
            std::lock_guard lock(_mutex);
            _presses.emplace_back(ButtonName(button));
            _threads.insert(std::this_thread::get_id());
        };
    }
    // The presses so far, by name, and forgets them.
    std::vector<std::string> Take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_presses, {});
    }
    std::set<std::thread::id> Threads() {
        std::lock_guard lock(_mutex);
        return _threads;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _presses;
    std::set<std::thread::id> _threads;
};

}  // namespace tests
