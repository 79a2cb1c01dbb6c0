#pragma once
// Where a video frame goes inside its view. Pure arithmetic, shared by the GTK video view and
// its tests.

#include <optional>

#include "platform/ui/IElement.h"

namespace platform::linux_backend {

// The rectangle, in view units, the frame is drawn into. Without an aspect (libvlc has already
// applied a forced one) the frame fills the view; with one, the largest rectangle of that
// width-to-height ratio, centred. An empty view or a ratio that is not a positive finite number
// gives an empty rectangle or the whole view respectively.
ElementRect PictureRect(double viewWidth, double viewHeight, std::optional<double> displayAspect);

// The width-to-height ratio a picture of width x height pixels is shown at, given its sample
// aspect ratio; a sample ratio with a zero part counts as square. None for an empty picture.
std::optional<double> DisplayAspect(unsigned width, unsigned height, unsigned sarNum, unsigned sarDen);

}  // namespace platform::linux_backend
