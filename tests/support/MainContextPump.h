#pragma once
// Runs the default GLib main context on the test thread (GTK's, and a GLibDispatcher made
// there) while a test waits for something that arrives through it.

#include <glib.h>

#include <chrono>
#include <functional>
#include <thread>

namespace tests {

// Iterates until done holds; false when the bound (which only keeps a broken build from
// hanging) passes first.
inline bool PumpMainContextUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds bound = std::chrono::seconds(15)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Iterates for a while, for work that should (or should not) arrive meanwhile.
inline void PumpMainContextFor(std::chrono::milliseconds duration) {
    PumpMainContextUntil([] { return false; }, duration);
}

}  // namespace tests
