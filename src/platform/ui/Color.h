#pragma once
// A colour with alpha, one byte per channel (0xFF alpha is opaque).

#include <cstdint>

namespace platform {

struct Color {
    std::uint8_t a = 0xFF;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Color&) const = default;
};

}  // namespace platform
