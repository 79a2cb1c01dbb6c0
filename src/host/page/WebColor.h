#pragma once
// A web colour as the page background takes it: every '#' removed wherever it stands, then
// "RRGGBB" (opaque) or "AARRGGBB" (characters after the eighth ignored). Each pair is a
// hexadecimal byte of either letter case, with ASCII white space allowed before and after its
// digits. Anything else throws std::invalid_argument.

#include <string_view>

#include "platform/ui/Color.h"

namespace TessaryIPTV {

platform::Color ParseWebColor(std::string_view webColor);

}  // namespace TessaryIPTV
