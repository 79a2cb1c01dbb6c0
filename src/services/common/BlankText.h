#pragma once
// "Blank": none, or nothing left once white space is trimmed from both ends. White space is what
// the original platform's trim removes: ASCII TAB to CR and space, and the Unicode spaces and
// line and paragraph separators (U+0085, U+00A0, U+1680, U+2000–U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000), read as UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS::Common {

std::string_view TrimWhiteSpace(std::string_view text) noexcept;

inline bool IsBlank(const std::optional<std::string>& text) noexcept {
    return !text || TrimWhiteSpace(*text).empty();
}

}  // namespace TessaryIPTV::JS::Common
