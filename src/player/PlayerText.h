#pragma once
// Text rules of the player's boundary: white space, blank texts, ASCII case, whole numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS {

class PlayerText {
public:
    // Without leading and trailing ASCII white space (space, TAB, LF, VT, FF, CR).
    static std::string_view Trim(std::string_view text) noexcept;
    // None, or empty once trimmed.
    static bool IsBlank(const std::optional<std::string>& text) noexcept;
    static std::string ToLowerAscii(std::string_view text);
    static bool StartsWith(std::string_view text, std::string_view prefix) noexcept;
    // Without C0 controls and DEL.
    static std::string RemoveControlCharacters(std::string_view text);
    // A decimal 32-bit integer with optional surrounding white space and one leading sign.
    // Throws std::invalid_argument for other texts and std::out_of_range beyond 32 bits.
    static std::int32_t ParseInt32(std::string_view text);
};

}  // namespace TessaryIPTV::JS
