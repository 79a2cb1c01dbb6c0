#pragma once
// Runs a one-time initialisation under a 32-bit state word: 0 not run, 1 running, 2 done.
// The caller that moves the word from 0 to 1 runs it and stores 2; every other caller yields
// until the word reads 2. A failing initialisation stores 0 back and rethrows, so a later
// caller tries again instead of every caller waiting forever.

#include <atomic>
#include <cstdint>
#include <functional>

namespace TessaryIPTV {

class InitializationGuard {
public:
    static constexpr std::int32_t NotRun = 0;
    static constexpr std::int32_t Running = 1;
    static constexpr std::int32_t Done = 2;

    explicit InitializationGuard(std::function<void()> initialize) : _initialize(std::move(initialize)) {}
    InitializationGuard(const InitializationGuard&) = delete;
    InitializationGuard& operator=(const InitializationGuard&) = delete;

    // Returns once the initialisation has run in some caller; rethrows a failure in the caller
    // that ran it. A caller that waited on a run that failed takes its own turn.
    void Ensure();

    std::int32_t State() const noexcept { return _state.load(std::memory_order_acquire); }

private:
    std::function<void()> _initialize;
    std::atomic<std::int32_t> _state{NotRun};
};

}  // namespace TessaryIPTV
