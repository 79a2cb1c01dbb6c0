// The playback core: the libvlc instance, opening a text, stop, pause, resume, seek, volume,
// suspension and release.

#include <cmath>
#include <functional>
#include <memory>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "player/AbsoluteUri.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/PlayerText.h"
#include "player/RecordingsMover.h"
#include "services/common/AsciiText.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Logger.h"
#include "services/storage/FutureItemsHelper.h"

namespace TessaryIPTV::JS {

using Common::Logger;

namespace {

constexpr const char* kHttpReconnect = "--http-reconnect";
constexpr const char* kDefaultUserAgent = "samsung";
constexpr std::string_view kFutureTokenPrefix = "FUTURE:";
constexpr std::string_view kNetworkPrefix = "http";
constexpr std::string_view kRelativeNetworkPrefix = "://";
constexpr std::string_view kSchemeSeparator = "://";
constexpr const char* kRecordingOutputStart = ":sout=#duplicate{dst=file{mux=ts,dst=";
constexpr const char* kRecordingOutputEnd = "},dst=display}";
constexpr const char* kRecordingKeep = ":sout-keep";
constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;

// libvlc drops a header holding CR or LF, so control characters go before the text reaches it.
std::string UserAgentFor(const std::optional<std::string>& fromSettings) {
    if (!fromSettings) return kDefaultUserAgent;
    std::string userAgent = PlayerText::RemoveControlCharacters(*fromSettings);
    return Common::TrimWhiteSpace(userAgent).empty() ? kDefaultUserAgent : userAgent;
}

// "udp://@239.0.0.1:1234", "rtsp://...": a scheme of two or more letters before "://". libvlc
// takes such a text as a location exactly as written (the "@" of a multicast group included).
bool IsOtherSchemeLocation(std::string_view trimmed) {
    const auto separator = trimmed.find(kSchemeSeparator);
    if (separator == std::string_view::npos || separator < 2) return false;
    for (const char c : trimmed.substr(0, separator))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// A media change on the worker pool. It holds its own references and gives them back there, so
// the UI thread never releases a player's last reference.
struct MediaChange {
    VlcPlayer player;
    VlcMedia media;

    void Run() {
        libvlc_media_player_set_media(player.get(), media.get());
        media.reset();
        player.reset();
    }
};

// Nothing to stop: changing the media returns at once.
bool HasNoInput(libvlc_media_player_t* player) {
    switch (libvlc_media_player_get_state(player)) {
        case libvlc_NothingSpecial:
        case libvlc_Stopped:
        case libvlc_Error: return true;
        default: return false;
    }
}

// Holds a taken semaphore slot until the scope ends.
class GateSlot {
public:
    explicit GateSlot(platform::AsyncSemaphore& gate) : _gate(gate) {}
    ~GateSlot() { _gate.Release(); }
    GateSlot(const GateSlot&) = delete;
    GateSlot& operator=(const GateSlot&) = delete;

private:
    platform::AsyncSemaphore& _gate;
};

}  // namespace

// ---- initialisation -------------------------------------------------------------------------

void JSVLCMediaPlayer::initializeIfNeededInternal() {
    if (_playerInitialized) return;
    initPlayerInternal();
    startDiscovererInternal();
    _playerInitialized = true;
}

void JSVLCMediaPlayer::initPlayerInternal() {
    try {
        if (!_vlcVideoView) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no video view");
        std::vector<std::string> options = _vlcVideoView->InstanceOptions();
        options.emplace_back(kHttpReconnect);
        const std::string userAgent = UserAgentFor(getSettingsUserAgentInternal());
        for (auto& option : _libvlcPlatform->AudioOptions()) options.push_back(std::move(option));

        std::vector<const char*> arguments;
        arguments.reserve(options.size());
        for (const auto& option : options) arguments.push_back(option.c_str());
        _libVLC.reset(libvlc_new(static_cast<int>(arguments.size()), arguments.data()));
        if (!_libVLC) throw platform::Error(platform::ErrorKind::Unavailable, "libvlc_new failed");
        libvlc_set_user_agent(_libVLC.get(), userAgent.c_str(), userAgent.c_str());

        _vlcMediaPlayer.reset(libvlc_media_player_new(_libVLC.get()));
        if (!_vlcMediaPlayer) throw platform::Error(platform::ErrorKind::Unavailable, "libvlc_media_player_new failed");
        ++_playerGeneration;
        _vlcVideoView->Attach(_vlcMediaPlayer.get());

        registerPlayerEvents();
        setPlayerScaleInternal();
        showPlayerViewInternal(false);
    } catch (...) {
        LogDebugError("initPlayerInternal");
    }
}

// ---- playing --------------------------------------------------------------------------------

platform::Task<std::optional<std::string>> JSVLCMediaPlayer::getFilePathFromFutureGUID(
    std::optional<std::string> filePathGuid) {
    try {
        if (Common::IsBlank(filePathGuid)) co_return std::nullopt;
        const auto file = co_await Common::FutureItemsHelper::GetCachedFile(filePathGuid);
        if (!file) co_return std::nullopt;
        co_return file->Path();
    } catch (...) {
        if (AppConfig::get_DEBUG())
            Logger::LogError(TAG, "Error in getFilePathFromFutureGUID", std::current_exception());
        co_return std::nullopt;
    }
}

platform::Task<void> JSVLCMediaPlayer::playWork(std::optional<std::string> url, std::int32_t startTime) {
    if (url && PlayerText::StartsWith(Common::TrimWhiteSpace(*url), kFutureTokenPrefix))
        url = co_await getFilePathFromFutureGUID(url);
    co_await playInternal(url, startTime, std::nullopt, false);
    co_await UpdateMediaControls();
}

platform::Task<void> JSVLCMediaPlayer::playInternal(std::optional<std::string> url, std::int32_t startTimeSeconds,
                                                    std::optional<std::string> recordingPath, bool /*isReplay*/) {
    try {
        _stopRequested = false;
        initializeIfNeededInternal();
        if (Common::IsBlank(url)) co_return;
        showPlayerViewInternal(true);
        if (!_renderDiscoverer) startDiscovererInternal();
        _hwDecodingOption = _libvlcPlatform->HwDecodingOption(getSettingsForceHWAccelerationInternal());

        VlcMedia media = CreateMedia(*url);
        if (!Common::IsBlank(recordingPath)) {
            const std::string output = kRecordingOutputStart + ("\"" + *recordingPath + "\"") + kRecordingOutputEnd;
            libvlc_media_add_option(media.get(), output.c_str());
            libvlc_media_add_option(media.get(), kRecordingKeep);
        }

        // Changing the media stops the current input, which joins its threads: off the UI thread,
        // unless there is no input to stop.
        co_await _vlcCallGate.WaitAsync();
        GateSlot slot(_vlcCallGate);
        const std::uint64_t generation = _playerGeneration;
        const auto change = std::make_shared<MediaChange>(MediaChange{RetainPlayer(RequirePlayer()), std::move(media)});
        if (HasNoInput(change->player.get())) {
            change->Run();
        } else {
            const std::function<void()> job = [change] { change->Run(); };
            co_await platform::RunOnWorkerPool(job);
            if (!IsCurrentPlayer(generation)) co_return;  // released meanwhile: nothing to start
        }

        PlayStep();
        if (startTimeSeconds > 0)
            libvlc_media_player_set_time(_vlcMediaPlayer.get(), startTimeSeconds * kMillisecondsPerSecond);
    } catch (...) {
        LogDebugError("playInternal");
    }
}

VlcMedia JSVLCMediaPlayer::CreateMedia(const std::string& url) const {
    if (!_libVLC) throw platform::Error(platform::ErrorKind::Unavailable, "no libvlc instance");
    const std::string lowered = Common::ToLowerAscii(url);
    const std::string_view trimmedLowered = Common::TrimWhiteSpace(lowered);
    VlcMedia media;
    if (PlayerText::StartsWith(trimmedLowered, kNetworkPrefix) ||
        PlayerText::StartsWith(trimmedLowered, kRelativeNetworkPrefix)) {
        media.reset(libvlc_media_new_location(_libVLC.get(), AbsoluteUri::FromReference(url).c_str()));
    } else if (IsOtherSchemeLocation(Common::TrimWhiteSpace(url))) {
        media.reset(libvlc_media_new_location(_libVLC.get(), url.c_str()));
    } else {
        media.reset(libvlc_media_new_path(_libVLC.get(), url.c_str()));
    }
    if (!media) throw platform::Error(platform::ErrorKind::Unavailable, "libvlc made no media for the text");
    return media;
}

void JSVLCMediaPlayer::PlayStep() {
    libvlc_media_player_t* player = RequirePlayer();
    if (const VlcMedia media = CurrentMedia(player); media && _hwDecodingOption)
        libvlc_media_add_option(media.get(), _hwDecodingOption->c_str());
    libvlc_media_player_play(player);
}

// ---- stop, pause, resume, seek, volume ------------------------------------------------------

platform::Task<void> JSVLCMediaPlayer::stopWork() {
    co_await WaitForVlcCalls();
    co_await stopInternal();
    co_await UpdateMediaControls();
}

platform::Task<void> JSVLCMediaPlayer::stopInternal() {
    const std::string trace = "stopInternal [" + std::to_string(_playerIndex) + "] ";
    try {
        if (AppConfig::get_DEBUG()) Logger::LogInfo(TAG, trace + "1");
        co_await stopRecordingInternal(false);
        Logger::LogInfo(TAG, trace + "2");
        if (!getSettingsCastKeepConnectedInternal()) setActiveCastDeviceInternal(std::nullopt);
        Logger::LogInfo(TAG, trace + "3");
        libvlc_media_player_t* player = RequirePlayer();
        if (libvlc_media_player_can_pause(player)) libvlc_media_player_pause(player);
        Logger::LogInfo(TAG, trace + "4 State=" + std::to_string(libvlc_media_player_get_state(player)));
        _stopRequested = true;
        libvlc_media_player_pause(player);
        Logger::LogInfo(TAG, trace + "5");
        showPlayerViewInternal(false);
        Logger::LogInfo(TAG, trace + "6");
        RecordingsMover::Start();
    } catch (...) {
        LogDebugError("stopInternal");
    }
}

void JSVLCMediaPlayer::pauseInternal() {
    try {
        libvlc_media_player_t* player = RequirePlayer();
        if (libvlc_media_player_can_pause(player)) libvlc_media_player_pause(player);
    } catch (...) {
        LogDebugError("pauseInternal");
    }
}

void JSVLCMediaPlayer::resumeInternal() {
    try {
        PlayStep();
    } catch (...) {
        LogDebugError("resumeInternal");
    }
}

void JSVLCMediaPlayer::seekInternal(std::int32_t timeMS) {
    try {
        libvlc_media_player_set_time(RequirePlayer(), timeMS);
    } catch (...) {
        LogDebugError("seekInternal");
    }
}

void JSVLCMediaPlayer::setSoundLevelRatioInternal(float ratio) {
    try {
        if (std::isnan(ratio)) return;  // no volume to derive from it
        int volume = kMinVolume;
        if (ratio > kMaxVolume)
            volume = kMaxVolume;
        else if (ratio > 0)
            volume = static_cast<int>(ratio);
        libvlc_audio_set_volume(RequirePlayer(), volume);
    } catch (...) {
        LogDebugError("setSoundLevelRatioInternal");
    }
}

platform::Task<void> JSVLCMediaPlayer::StopMediaPlayerOffUiThread() {
    co_await _vlcCallGate.WaitAsync();
    GateSlot slot(_vlcCallGate);
    if (!_vlcMediaPlayer) co_return;
    const auto stop = std::make_shared<VlcPlayer>(RetainPlayer(_vlcMediaPlayer.get()));
    const std::function<void()> job = [stop] {
        libvlc_media_player_stop(stop->get());
        stop->reset();
    };
    co_await platform::RunOnWorkerPool(job);
}

platform::Task<void> JSVLCMediaPlayer::UpdateMediaControls() {
    co_await UpdateActiveSMTCSource();
    co_await UpdateActiveSMTCItem();
    co_await UpdateActiveSMTCStatus();
}

// ---- suspension and release -----------------------------------------------------------------

void JSVLCMediaPlayer::stopAndDeAttach() {
    if (!_playerInitialized || !_vlcMediaPlayer) return;
    setActiveCastDeviceInternal(std::nullopt);
    if (libvlc_media_player_can_pause(_vlcMediaPlayer.get())) libvlc_media_player_pause(_vlcMediaPlayer.get());
    (void)KeepAlive(shared_from_this(), [](JSVLCMediaPlayer& self) { return self.StopMediaPlayerOffUiThread(); });
    stopDiscovererInternal();
    _isAppSuspended = true;
}

void JSVLCMediaPlayer::resumeAndAttach() {
    if (!_isAppSuspended || !_playerInitialized || !_vlcMediaPlayer) return;
    startDiscovererInternal();
    _isAppSuspended = false;
}

void JSVLCMediaPlayer::releaseResources() {
    if (!_playerInitialized || !_vlcMediaPlayer) return;
    unrgisterPlayerEvents();
    if (_vlcVideoView) _vlcVideoView->Detach(_vlcMediaPlayer.get());
    VlcPlayer player = std::move(_vlcMediaPlayer);
    ++_playerGeneration;
    // The discoverer was made from the instance and must not outlive it.
    stopDiscovererInternal();
    ReleaseOffUiThread(std::move(player), std::move(_libVLC));
    _playerInitialized = false;
}

}  // namespace TessaryIPTV::JS
