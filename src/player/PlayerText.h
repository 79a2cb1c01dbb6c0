#pragma once
// Text rules of the player's boundary: control characters, whole numbers. White space, blank
// texts and case follow services/common/BlankText.h and AsciiText.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS {

class PlayerText {
public:
    // Without C0 controls and DEL.
    static std::string RemoveControlCharacters(std::string_view text);
    // A decimal 32-bit integer with optional surrounding white space and one leading sign.
    // Throws std::invalid_argument for other texts and std::out_of_range beyond 32 bits.
    static std::int32_t ParseInt32(std::string_view text);
};

}  // namespace TessaryIPTV::JS
