#pragma once
// Memory figures under a test's control.

#include <atomic>
#include <cstdint>

#include "platform/system/IMemoryInfo.h"

namespace tests {

class FakeMemoryInfo : public platform::IMemoryInfo {
public:
    std::atomic<std::uint64_t> usage{0};
    std::atomic<std::uint64_t> limit{1};

    std::uint64_t Usage() const override { return usage; }
    std::uint64_t Limit() const override { return limit; }
};

}  // namespace tests
