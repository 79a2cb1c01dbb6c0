#pragma once
// Two process-wide build flags. Nothing in the system writes them at run time.

#include <atomic>

namespace TessaryIPTV::JS {

class AppConfig {
public:
    AppConfig() = default;  // activatable by class name; does nothing

    static bool get_DEBUG() noexcept { return s_debug.load(std::memory_order_relaxed); }
    static bool get_IsOfficial() noexcept { return s_isOfficial.load(std::memory_order_relaxed); }
    static void put_DEBUG(bool value) noexcept { s_debug.store(value, std::memory_order_relaxed); }
    static void put_IsOfficial(bool value) noexcept { s_isOfficial.store(value, std::memory_order_relaxed); }

private:
    // Atomic only so tests may flip them while other threads read.
    static inline std::atomic<bool> s_debug{false};
    static inline std::atomic<bool> s_isOfficial{true};
};

}  // namespace TessaryIPTV::JS
