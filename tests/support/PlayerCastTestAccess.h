#pragma once
// The player's casting and media-control insides that the tests look at: its renderer
// discoverer, the cast-device list and the media controls it took.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "player/JSVLCMediaPlayer.h"

namespace tests {

struct PlayerCastTestAccess {
    using Player = TessaryIPTV::JS::JSVLCMediaPlayer;

    static bool HasDiscoverer(Player& player) { return player._renderDiscoverer != nullptr; }
    static bool DiscovererStarted(Player& player) { return player._renderDiscovererStarted; }
    static void StartDiscoverer(Player& player) { player.startDiscovererInternal(); }
    static libvlc_renderer_discoverer_t* Discoverer(Player& player) { return player._renderDiscoverer.get(); }
    // Every discoverer handed to the worker pool has been released.
    static bool DiscovererReleasesDone(Player& player) { return player._session.ReleasesIdle(); }
    // The listed names in order, read under the player's lock.
    static std::vector<std::string> DeviceNames(Player& player) {
        const std::lock_guard lock(player._castLockObject);
        std::vector<std::string> names;
        for (const auto& item : player._castDevices) {
            const char* name = libvlc_renderer_item_name(item.get());
            names.emplace_back(name ? name : "(none)");
        }
        return names;
    }
    // The listed item of that name (a new reference), or none.
    static TessaryIPTV::JS::VlcRendererItem Device(Player& player, const std::string& name) {
        return player.getDeviceRenderer(name);
    }
    static void AddDevice(Player& player, TessaryIPTV::JS::VlcRendererItem item) {
        player.onCastDeviceAddedInternal(std::move(item));
    }
    static void RemoveDevice(Player& player, TessaryIPTV::JS::VlcRendererItem item) {
        player.onCastDeviceRemovedInternal(std::move(item));
    }
    static std::shared_ptr<platform::IMediaControls> MediaControls(Player& player) { return player._smtc; }
};

}  // namespace tests
