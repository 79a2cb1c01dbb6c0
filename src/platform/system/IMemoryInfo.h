#pragma once
// The app's memory figures as the memory manager reports them. Safe to call from any thread.

#include <cstdint>

namespace platform {

class IMemoryInfo {
public:
    virtual ~IMemoryInfo() = default;

    // Bytes the app uses now.
    virtual std::uint64_t Usage() const = 0;
    // Bytes the app may use; never 0 (usage at or above it counts as high memory). Throws
    // platform::Error when no limit can be read at all.
    virtual std::uint64_t Limit() const = 0;
};

}  // namespace platform
