#pragma once
// The element libvlc renders into. The view supplies what a libvlc instance needs to render into
// it, and hooks a media player's video output to itself.

#include <string>
#include <vector>

#include "platform/ui/IElement.h"

struct libvlc_media_player_t;

namespace platform {

class IVideoView : public IElement {
public:
    // Options that lead the option list of every libvlc instance made for this view.
    virtual std::vector<std::string> InstanceOptions() const = 0;
    // Called on the UI thread right after the media player is made.
    virtual void Attach(libvlc_media_player_t* player) = 0;
    // Called on the UI thread before the media player is given back. libvlc may still call the
    // view's video callbacks until the player is released (possibly on another thread), so the
    // view keeps them harmless until then.
    virtual void Detach(libvlc_media_player_t* player) = 0;
};

}  // namespace platform
