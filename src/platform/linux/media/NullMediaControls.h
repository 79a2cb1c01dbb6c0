#pragma once
// The media controls where the desktop offers none (no session bus): they keep and read back
// everything they are told, show nothing, and no button is ever pressed.

#include "platform/linux/media/MediaControlsState.h"

namespace platform::linux_backend {

class NullMediaControls final : public MediaControlsState {};

}  // namespace platform::linux_backend
