#pragma once
// The media controls as an MPRIS 2 player on a D-Bus message bus: one object at
// /org/mpris/MediaPlayer2 with the root and the player interfaces, under its own bus name.
//
// Threads: the object is served on a thread of its own with its own main context. Method calls
// arrive there, and button presses are raised there. The setters run on the owner's thread and
// send each change as it happens. The last owner must not let go from inside a button handler.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/linux/media/MediaControlsState.h"

namespace platform::linux_backend {

class MprisMediaControls final : public MediaControlsState {
    struct Key {
        explicit Key() = default;
    };

public:
    // Connects to the bus at busAddress, publishes the object and owns busName; answers when the
    // name is owned. Throws platform::Error (Unavailable) when the bus cannot be reached or the
    // name is taken.
    static std::shared_ptr<MprisMediaControls> Connect(const std::string& busAddress, const std::string& busName);

    MprisMediaControls(Key, std::string busName);  // through Connect only
    ~MprisMediaControls() override;
    MprisMediaControls(const MprisMediaControls&) = delete;
    MprisMediaControls& operator=(const MprisMediaControls&) = delete;

    const std::string& BusName() const { return _busName; }

    struct Bus;  // the GLib side; defined with the GLib code

private:
    void OnStateChanged(const MediaControlsSnapshot& before, const MediaControlsSnapshot& after) override;
    void OnDisplayUpdated(const MediaControlsSnapshot& after) override;

    const std::string _busName;
    // Destroyed in this order: the thread is joined in the destructor, before the bus goes.
    std::unique_ptr<Bus> _bus;
    std::thread _thread;
};

}  // namespace platform::linux_backend
