#pragma once
// Media controls for tests of their users, without a bus: they keep what they are told like the
// real ones, count the display updates, can lack their music properties, and press buttons on
// the test's thread. Install one with platform::MediaControlsOverride.

#include <vector>

#include "platform/linux/media/MediaControlsState.h"

namespace tests {

class FakeMediaControls final : public platform::linux_backend::MediaControlsState {
public:
    // While missing, the display updater offers no music properties, whatever its type.
    void SetMusicPropertiesMissing(bool missing) { _musicPropertiesMissing = missing; }

    // What each Update showed, in order.
    const std::vector<platform::linux_backend::MediaControlsSnapshot>& Updates() const { return _updates; }

private:
    platform::MusicDisplayProperties* MusicProperties() override {
        return _musicPropertiesMissing ? nullptr : MediaControlsState::MusicProperties();
    }
    void OnDisplayUpdated(const platform::linux_backend::MediaControlsSnapshot& after) override {
        _updates.push_back(after);
    }

    bool _musicPropertiesMissing = false;
    std::vector<platform::linux_backend::MediaControlsSnapshot> _updates;
};

}  // namespace tests
