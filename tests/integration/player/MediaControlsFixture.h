#pragma once
// What the media-control tests of the player share: the libvlc state, running the queued work of
// a request and letting libvlc reach its new state before the updates that follow read it.

#include <chrono>
#include <functional>
#include <thread>

#include "PlayerIntegration.h"

namespace tests {

inline libvlc_state_t VlcState(PlayerHarness& h) {
    libvlc_media_player_t* player = PlayerTestAccess::MediaPlayer(*h.player);
    return player ? libvlc_media_player_get_state(player) : libvlc_NothingSpecial;
}

// Waits, without running the dispatcher, until libvlc reports state; false after the bound.
inline bool WaitForVlcState(PlayerHarness& h, libvlc_state_t state) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (VlcState(h) != state) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The media controls read libvlc's state once, right after the request's libvlc calls, while
// libvlc applies them on its own threads. This runs the dispatcher until requested holds (the
// calls were made; the updates are queued behind them), waits until libvlc reports state, and
// then runs the rest.
inline bool RunRequestThenSettle(PlayerHarness& h, const std::function<bool()>& requested, libvlc_state_t state) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!requested()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!h.dispatcher.RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WaitForVlcState(h, state)) return false;
    h.Drain();
    return true;
}

// For work queued just now: true once every item queued so far has run.
inline std::function<bool()> QueuedItemsRan(PlayerHarness& h) {
    auto left = std::make_shared<std::size_t>(h.dispatcher.Pending());
    return [&h, left] {
        if (*left == 0) return true;
        if (h.dispatcher.RunOne()) --*left;
        return *left == 0;
    };
}

}  // namespace tests
