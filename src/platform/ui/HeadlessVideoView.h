#pragma once
// A video view without a display: libvlc decodes into its dummy video output and nothing is
// attached to the media player.

#include "platform/ui/HeadlessElement.h"
#include "platform/ui/IVideoView.h"

namespace platform {

class HeadlessVideoView : public HeadlessElementOf<IVideoView> {
public:
    std::vector<std::string> InstanceOptions() const override;
    void Attach(libvlc_media_player_t* player) override;
    void Detach(libvlc_media_player_t* player) override;
};

}  // namespace platform
