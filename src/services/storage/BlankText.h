#pragma once
// "Blank": none, or nothing left once white space is trimmed from both ends. The test trims for
// itself only; callers go on with the text as given.

#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS::Common {

inline constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

inline std::string_view TrimWhiteSpace(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

inline bool IsBlank(const std::optional<std::string>& text) { return !text || TrimWhiteSpace(*text).empty(); }

}  // namespace TessaryIPTV::JS::Common
