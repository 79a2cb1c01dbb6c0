#pragma once
// The one escaper for every text that goes into script.

#include <string>
#include <string_view>

namespace platform {

// The text as the content of a JS string literal of either quote kind: backslash, both quotes,
// CR, LF, U+2028 and U+2029 escaped; every other C0 control and NUL written as \u00XX; invalid
// UTF-8 replaced with U+FFFD. The quotes themselves are not added.
std::string JsEscape(std::string_view text);

}  // namespace platform
