#pragma once
// The media controls of this process's view on the desktop's session bus.

#include <memory>
#include <string>

#include "platform/linux/media/MediaControlsState.h"

namespace platform::linux_backend {

// AppIdentity::MprisBusNamePrefix + ".instance<pid>".
std::string MprisBusName();

// An MPRIS player under MprisBusName() on the session bus; where none can be reached, or the
// name is taken, controls that show nothing. Never fails.
std::shared_ptr<MediaControlsState> MakeSessionMediaControls();

}  // namespace platform::linux_backend
