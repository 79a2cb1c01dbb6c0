#pragma once
// The platform's byte buffer: bytes that are not necessarily text.

#include <cstdint>
#include <vector>

namespace platform {

using Buffer = std::vector<std::uint8_t>;

}  // namespace platform
