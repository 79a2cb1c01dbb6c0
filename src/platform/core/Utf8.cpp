#include "platform/core/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed sequence at the start of text (Unicode table 3-7), or 0 when it is
// ill-formed; then `consumed` is the length of its maximal subpart (at least 1).
std::size_t SequenceLength(std::string_view text, std::size_t& consumed) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    consumed = 1;
    if (lead < 0x80) return 1;

    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;  // a continuation byte, C0, C1 or F5..FF
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return 0;
        const std::uint8_t next = byte(i);
        if (next < low || next > high) return 0;
        low = 0x80;
        high = 0xBF;
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) noexcept {
    std::size_t consumed = 0;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text, consumed);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string Utf8Sanitize(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t consumed = 0;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text, consumed);
        if (length == 0) {
            result.append(ReplacementCharacter);
            text.remove_prefix(consumed);
        } else {
            result.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return result;
}

}  // namespace platform
