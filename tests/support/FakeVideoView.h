#pragma once
// A headless video view that records the media players attached to it and, when asked, hands
// each one's audio to a PlayerAudioProbe.

#include <mutex>
#include <vector>

#include "PlayerAudioProbe.h"
#include "platform/ui/HeadlessVideoView.h"

namespace tests {

class FakeVideoView final : public platform::HeadlessVideoView {
public:
    explicit FakeVideoView(bool captureAudio = false) : _captureAudio(captureAudio) {}

    void Attach(libvlc_media_player_t* player) override {
        attached.push_back(player);
        if (_captureAudio) audio.Attach(player);
    }
    void Detach(libvlc_media_player_t* player) override { detached.push_back(player); }

    std::vector<libvlc_media_player_t*> attached;
    std::vector<libvlc_media_player_t*> detached;
    PlayerAudioProbe audio;

private:
    bool _captureAudio;
};

}  // namespace tests
