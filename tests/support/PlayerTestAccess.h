#pragma once
// The player's insides that the tests look at or drive: its libvlc media player, its per-play
// flags, and hand-made libvlc events delivered exactly as libvlc delivers them.

#include <optional>
#include <string>

#include "player/JSVLCMediaPlayer.h"

namespace tests {

struct PlayerTestAccess {
    using Player = TessaryIPTV::JS::JSVLCMediaPlayer;

    static libvlc_media_player_t* MediaPlayer(Player& player) { return player._session.Player(); }
    static libvlc_instance_t* Instance(Player& player) { return player._session.Instance(); }
    static bool IsInitialized(Player& player) { return player._playerInitialized; }
    static bool StopRequested(Player& player) { return player._stopRequested; }
    static void SetStopRequested(Player& player, bool requested) { player._stopRequested = requested; }
    static bool IsMediaLoadedFired(Player& player) { return player._isMediaLoadedFired; }
    static bool IsPlayerViewShown(Player& player) { return player._isPlayerViewShown; }
    // No libvlc call of the player runs on the worker pool (so libvlc's state may be read).
    static bool VlcCallsDone(Player& player) { return player._session.CallsDone(); }
    static std::optional<std::string> SelectedSubtitleTrackID(Player& player) { return player._selectedSubtitleTrackID; }

    // Calls the player's libvlc event handler on the calling thread, as libvlc's thread would.
    static void RaiseEvent(Player& player, libvlc_event_t event) {
        Player::OnVlcEvent(&event, const_cast<void*>(player._session.EventData()));
    }
    static void RaisePlaying(Player& player) {
        libvlc_event_t event{};
        event.type = libvlc_MediaPlayerPlaying;
        RaiseEvent(player, event);
    }
    static void RaiseBuffering(Player& player, float cache) {
        libvlc_event_t event{};
        event.type = libvlc_MediaPlayerBuffering;
        event.u.media_player_buffering.new_cache = cache;
        RaiseEvent(player, event);
    }
    static void RaiseTimeChanged(Player& player, libvlc_time_t time) {
        libvlc_event_t event{};
        event.type = libvlc_MediaPlayerTimeChanged;
        event.u.media_player_time_changed.new_time = time;
        RaiseEvent(player, event);
    }
    static void RaiseVout(Player& player, int count) {
        libvlc_event_t event{};
        event.type = libvlc_MediaPlayerVout;
        event.u.media_player_vout.new_count = count;
        RaiseEvent(player, event);
    }
    static void RaiseError(Player& player) {
        libvlc_event_t event{};
        event.type = libvlc_MediaPlayerEncounteredError;
        RaiseEvent(player, event);
    }
    static void SetActiveCastDeviceName(Player& player, std::optional<std::string> name) {
        player._activeCastDeviceName = std::move(name);
    }
};

}  // namespace tests
