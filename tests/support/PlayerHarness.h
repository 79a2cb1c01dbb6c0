#pragma once
// One player on a manually pumped UI dispatcher, with a fake page, web view and video view, and
// libvlc's headless values. The test thread is the UI thread.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "FakeHostPage.h"
#include "FakeVideoView.h"
#include "FakeWebView.h"
#include "LibvlcPlugins.h"
#include "ManualDispatcher.h"
#include "PlayerTestAccess.h"
#include "platform/linux/media/HeadlessLibvlcPlatform.h"
#include "platform/ui/HeadlessElement.h"
#include "player/JSVLCMediaPlayer.h"

namespace tests {

class PlayerHarness {
public:
    explicit PlayerHarness(int index = 1, bool captureAudio = false,
                           std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform =
                               std::make_shared<platform::linux_backend::HeadlessLibvlcPlatform>())
        : page(dispatcher),
          web(std::make_shared<FakeWebView>(dispatcher)),
          view(std::make_shared<FakeVideoView>(captureAudio)),
          overlay(std::make_shared<platform::HeadlessElement>()),
          player(std::make_shared<TessaryIPTV::JS::JSVLCMediaPlayer>(&page, web, view, overlay, index,
                                                                      std::move(libvlcPlatform))) {
        KeepLibvlcPluginsLoaded();
    }

    // Gives libvlc back and runs what is left, so no queued work and no libvlc release (of this
    // player or any other) outlives the harness.
    ~PlayerHarness() {
        if (player) player->releaseResources();
        // Queued work keeps the player alive (and may still resume through this dispatcher):
        // pump until the last of it has ended and the player is gone.
        const std::weak_ptr<TessaryIPTV::JS::JSVLCMediaPlayer> alive = player;
        player.reset();
        PumpUntil([&] { return alive.expired(); }, std::chrono::seconds(60));
        Drain();
        auto released = TessaryIPTV::JS::JSVLCMediaPlayer::WhenAllResourcesReleased();
        PumpUntil([&] { return released.IsReady(); }, std::chrono::seconds(20));
    }

    // Pumps the dispatcher until done() holds; false after the timeout.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!dispatcher.RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void PumpFor(std::chrono::milliseconds duration) {
        const auto until = std::chrono::steady_clock::now() + duration;
        PumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, duration + std::chrono::seconds(1));
    }
    // Pumps until no libvlc call of the player runs on the worker pool and nothing has been
    // queued for a short while.
    void Drain() {
        auto quietSince = std::chrono::steady_clock::now();
        const auto deadline = quietSince + std::chrono::seconds(10);
        while ((std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(100) ||
                (player && !PlayerTestAccess::VlcCallsDone(*player))) &&
               std::chrono::steady_clock::now() < deadline) {
            if (dispatcher.RunOne())
                quietSince = std::chrono::steady_clock::now();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ManualDispatcher dispatcher;
    FakeHostPage page;
    std::shared_ptr<FakeWebView> web;
    std::shared_ptr<FakeVideoView> view;
    std::shared_ptr<platform::HeadlessElement> overlay;
    std::shared_ptr<TessaryIPTV::JS::JSVLCMediaPlayer> player;
};

}  // namespace tests
