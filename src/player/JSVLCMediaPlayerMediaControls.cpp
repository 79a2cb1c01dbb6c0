// The system media controls: buttons, display and playback status after play, stop, pause and
// resume, and the Play and Pause buttons. Each update runs as a later item of the UI dispatcher
// and is awaited.

#include <exception>
#include <optional>

#include "platform/core/Error.h"
#include "player/JSVLCMediaPlayer.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::LogFailure;
using Common::LogWhen;
using platform::MediaButton;
using platform::MediaPlaybackStatus;

namespace {

constexpr const char* kDisplayTitle = "Tessary IPTV";

// The buttons a player never offers.
constexpr MediaButton kNeverEnabled[] = {MediaButton::Previous, MediaButton::Next, MediaButton::ChannelUp,
                                         MediaButton::ChannelDown};

bool IsShownPlayer(std::int32_t index) { return index == 1 || index == 2; }

// A state outside the table leaves the status as it is.
std::optional<MediaPlaybackStatus> StatusOf(libvlc_state_t state) {
    switch (state) {
        case libvlc_NothingSpecial: return MediaPlaybackStatus::Closed;
        case libvlc_Opening: return MediaPlaybackStatus::Changing;
        case libvlc_Buffering:
        case libvlc_Playing: return MediaPlaybackStatus::Playing;
        case libvlc_Paused: return MediaPlaybackStatus::Paused;
        case libvlc_Stopped: return MediaPlaybackStatus::Stopped;
        case libvlc_Ended:
        case libvlc_Error: return MediaPlaybackStatus::Closed;
    }
    return std::nullopt;
}

platform::IMediaControls& Require(const std::shared_ptr<platform::IMediaControls>& controls) {
    if (!controls) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no media controls");
    return *controls;
}

}  // namespace

// Runs update as a later item of the UI dispatcher once no offloaded libvlc call runs (nothing is
// awaited between the gate and update's libvlc calls). A failure goes where the dispatcher sends
// failures of its work, and the updates after it still run.
platform::Task<void> JSVLCMediaPlayer::RunMediaControlsUpdate(std::function<void()> update) {
    auto later = Dispatcher().RunAsync([] {});
    co_await later;
    co_await _session.PassGate();
    std::exception_ptr failure;
    try {
        update();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Dispatcher().Post([failure] { std::rethrow_exception(failure); });
}

platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCSource() {
    const auto buttons = [this] {
        LogDebugInfo("UpdateActiveSMTCSource active=" + std::to_string(_playerIndex));
        platform::IMediaControls& smtc = Require(_smtc);
        if (IsShownPlayer(_playerIndex)) {
            smtc.SetEnabled(true);
            for (const auto button : {MediaButton::Play, MediaButton::Pause, MediaButton::Stop, MediaButton::Record})
                smtc.SetButtonEnabled(button, true);
            // Without a media player there is nothing to read: both stay as they are.
            if (libvlc_media_player_t* player = _session.Player()) {
                // Offered while the stream cannot seek; the press handler ignores both either way.
                const bool seekEnabled = !libvlc_media_player_is_seekable(player);
                smtc.SetButtonEnabled(MediaButton::Rewind, seekEnabled);
                smtc.SetButtonEnabled(MediaButton::FastForward, seekEnabled);
            }
            for (const auto button : kNeverEnabled) smtc.SetButtonEnabled(button, false);
        } else if (_playerIndex == 0) {
            for (const auto button : {MediaButton::Play, MediaButton::Pause, MediaButton::Stop, MediaButton::Record,
                                      MediaButton::Rewind, MediaButton::FastForward})
                smtc.SetButtonEnabled(button, false);
            for (const auto button : kNeverEnabled) smtc.SetButtonEnabled(button, false);
            smtc.SetPlaybackStatus(MediaPlaybackStatus::Stopped);
            smtc.DisplayUpdater().Update();
        }
    };
    co_await RunMediaControlsUpdate(buttons);
}

platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCItem() {
    const auto display = [this] {
        try {
            LogDebugInfo("UpdateActiveSMTCItem active=" + std::to_string(_playerIndex));
            platform::IMediaDisplayUpdater& updater = Require(_smtc).DisplayUpdater();
            updater.SetType(platform::MediaPlaybackType::Music);
            if (platform::MusicDisplayProperties* music = updater.MusicProperties()) music->Title = kDisplayTitle;
            updater.ClearThumbnail();
            updater.Update();
        } catch (...) {
            LogFailure(TAG, "Error in UpdateActiveSMTCItem");
        }
    };
    co_await RunMediaControlsUpdate(display);
}

platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCStatus() {
    const auto status = [this] {
        platform::IMediaControls& smtc = Require(_smtc);
        if (libvlc_media_player_t* player = _session.Player()) {
            if (const auto shown = StatusOf(libvlc_media_player_get_state(player))) smtc.SetPlaybackStatus(*shown);
        } else {
            smtc.SetPlaybackStatus(MediaPlaybackStatus::Closed);  // nothing plays without a media player
        }
        smtc.DisplayUpdater().Update();
        LogDebugInfo("UpdateActiveSMTCStatus active=" + std::to_string(_playerIndex));
    };
    co_await RunMediaControlsUpdate(status);
}

// ---- button presses -------------------------------------------------------------------------

void JSVLCMediaPlayer::hookMediaButtonsInternal() {
    Guarded(TAG, "Error in hookMediaButtonsInternal", [&] {
        // A player with index 0 ignores every press.
        if (_smtcButtonPressed || !_smtc || _playerIndex == 0) return;
        _smtcButtonPressed = _smtc->SubscribeButtonPressed(
            [dispatcher = &Dispatcher(), player = weak_from_this()](MediaButton button) {
                _smtc_ButtonPressed(dispatcher, player, button);
            });
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::_smtc_ButtonPressed(platform::IUiDispatcher* dispatcher,
                                           const std::weak_ptr<JSVLCMediaPlayer>& player, MediaButton button) {
    try {
        dispatcher->Post([player, button] {
            if (const auto self = player.lock()) self->onMediaButtonInternal(button);
        });
    } catch (...) {
        // The controls' thread takes no failure back: a press that cannot be posted is dropped.
    }
}

void JSVLCMediaPlayer::onMediaButtonInternal(MediaButton button) {
    std::function<void(JSVLCMediaPlayer&)> step;
    switch (button) {
        case MediaButton::Play: step = [](JSVLCMediaPlayer& self) { self.resumeInternal(); }; break;
        case MediaButton::Pause: step = [](JSVLCMediaPlayer& self) { self.pauseInternal(); }; break;
        default: return;  // every other button changes nothing
    }
    // Runs now when no offloaded libvlc call runs; no media-control update follows a press.
    (void)KeepAlive(shared_from_this(),
                    [step](JSVLCMediaPlayer& self) { return VlcStepWork(&self, step, false); });
}

}  // namespace TessaryIPTV::JS
