#pragma once
// An item's basic properties, read when asked for.

#include <cstdint>

#include "platform/core/DateTime.h"

namespace platform {

struct BasicProperties {
    std::uint64_t Size = 0;  // bytes; 0 for a folder
    DateTime DateModified;   // UTC
};

}  // namespace platform
