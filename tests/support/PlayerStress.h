#pragma once
// Rapid play, stop, pause, resume, seek and release requests on players over the fixture clips,
// in an order a seeded generator picks, with the UI dispatchers pumped a few items between
// requests, so that event work, queued requests and the offloaded libvlc calls overlap. Used by
// the ThreadSanitizer stress test and by the benchmark of the longest UI item.

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "PlayerHarness.h"

namespace tests {

class PlayerStress {
public:
    using Clock = std::chrono::steady_clock;

    PlayerStress(std::vector<PlayerHarness*> harnesses, std::vector<std::string> clips, unsigned seed)
        : _harnesses(std::move(harnesses)), _clips(std::move(clips)), _random(seed) {}

    // Makes requests steps times; answers the longest single item the UI dispatchers ran.
    Clock::duration Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            Request(*_harnesses[Pick(_harnesses.size())]);
            for (auto* h : _harnesses) PumpItems(*h, kItemsPerStep);
        }
        return _longest;
    }

    // Pumps until nothing is queued or offloaded any more.
    void Settle() {
        for (auto* h : _harnesses) {
            const auto deadline = Clock::now() + std::chrono::seconds(30);
            while ((h->dispatcher.Pending() > 0 || !PlayerTestAccess::VlcCallsDone(*h->player)) &&
                   Clock::now() < deadline)
                PumpItems(*h, 1);
        }
    }

    Clock::duration Longest() const { return _longest; }

private:
    static constexpr int kItemsPerStep = 4;

    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }

    void Request(PlayerHarness& h) {
        auto& player = *h.player;
        switch (Pick(8)) {
            case 0:
            case 1:
            case 2: player.play(_clips[Pick(_clips.size())], static_cast<int>(Pick(2))); break;
            case 3: player.stop(); break;
            case 4: player.pause(); break;
            case 5: player.resume(); break;
            case 6: player.seek(static_cast<int>(Pick(3000))); break;
            default: player.releaseResources(); break;
        }
    }

    void PumpItems(PlayerHarness& h, int items) {
        for (int i = 0; i < items; ++i) {
            const auto start = Clock::now();
            if (!h.dispatcher.RunOne()) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return;
            }
            _longest = std::max(_longest, Clock::now() - start);
        }
    }

    std::vector<PlayerHarness*> _harnesses;
    std::vector<std::string> _clips;
    std::mt19937 _random;
    Clock::duration _longest{};
};

}  // namespace tests
