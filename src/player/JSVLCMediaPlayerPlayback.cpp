// The playback core: the libvlc instance, opening a text, stop, pause, resume, seek, volume,
// suspension and release.

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/core/Error.h"
#include "player/AbsoluteUri.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/PlayerText.h"
#include "player/RecordingsMover.h"
#include "platform/core/AsciiText.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"
#include "services/storage/FutureItemsHelper.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::Logger;
using Common::LogFailure;
using Common::LogWhen;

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
// Longer texts are refused: libvlc's playlist probes would take minutes over them (64 KiB: 30 s),
// and meanwhile the player could not be released.
constexpr std::size_t kMaxPlayTextBytes = 16 * 1024;

// libvlc drops a header holding CR or LF, so control characters go before the text reaches it.
std::string UserAgentFor(const std::optional<std::string>& fromSettings) {
    if (!fromSettings) return kDefaultUserAgent;
    std::string userAgent = PlayerText::RemoveControlCharacters(*fromSettings);
    return Common::TrimWhiteSpace(userAgent).empty() ? kDefaultUserAgent : userAgent;
}

// The network stream schemes libvlc is given as locations, exactly as written (the "@" of a
// multicast group included). Every other scheme is libvlc's too, but may name a local device or
// file (pulse://, alsa://, dvb://, cdda://, shm://, sftp://, ...): such a text opens as a path.
constexpr std::string_view kStreamSchemes[] = {"udp", "rtp", "rtsp", "rtmp", "rtmps",
                                               "mms", "mmsh", "mmst", "srt", "rist"};

// trimmedLowered: the text lower-cased, then trimmed.
bool IsStreamLocation(std::string_view trimmedLowered) {
    const auto separator = trimmedLowered.find(kSchemeSeparator);
    if (separator == std::string_view::npos) return false;
    const std::string_view scheme = trimmedLowered.substr(0, separator);
    for (const auto stream : kStreamSchemes)
        if (scheme == stream) return true;
    return false;
}

}  // namespace

// ---- initialisation -------------------------------------------------------------------------

void JSVLCMediaPlayer::initializeIfNeededInternal() {
    if (_playerInitialized) return;
    initPlayerInternal();
    startDiscovererInternal();
    onPlayerInitializedInternal();
    _playerInitialized = true;
}

void JSVLCMediaPlayer::initPlayerInternal() {
    Guarded(TAG, "Error in initPlayerInternal", [&] {
        if (!_vlcVideoView) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no video view");
        std::vector<std::string> options = _vlcVideoView->InstanceOptions();
        options.emplace_back(kHttpReconnect);
        const std::string userAgent = UserAgentFor(getSettingsUserAgentInternal());
        for (auto& option : _libvlcPlatform->AudioOptions()) options.push_back(std::move(option));
        _session.Open(options, userAgent);

        registerPlayerEvents();
        setPlayerScaleInternal();
        showPlayerViewInternal(false);
    }, LogWhen::Debug);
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
        LogFailure(TAG, "Error in getFilePathFromFutureGUID", LogWhen::Debug);
    }
    co_return std::nullopt;
}

platform::Task<void> JSVLCMediaPlayer::playWork(std::optional<std::string> url, std::int32_t startTime,
                                                std::uint64_t request) {
    bool overtaken = false;
    if (url && Common::TrimWhiteSpace(*url).starts_with(kFutureTokenPrefix)) {
        url = co_await getFilePathFromFutureGUID(url);
        // Other queued work ran during the look-up: a newer play or stop has the last word.
        overtaken = request != _requestCount;
    }
    if (!overtaken) co_await playInternal(url, startTime, std::nullopt, false);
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

        // Changing the media stops the current input, which joins its threads: the session does
        // it off the UI thread, unless there is no input to stop.
        const auto start = [this, startTimeSeconds](libvlc_media_player_t* player) {
            // Event work of the media just replaced, still queued, no longer counts as this play's.
            ++_requestCount;
            PlayStep();
            if (startTimeSeconds > 0) libvlc_media_player_set_time(player, startTimeSeconds * kMillisecondsPerSecond);
        };
        auto change = _session.ChangeMedia(std::move(media), start);
        (void)co_await change;
    } catch (...) {
        LogFailure(TAG, "Error in playInternal", LogWhen::Debug);
    }
}

VlcMedia JSVLCMediaPlayer::CreateMedia(const std::string& url) const {
    if (url.size() > kMaxPlayTextBytes) throw std::invalid_argument("the play text is longer than 16 KiB");
    libvlc_instance_t* instance = _session.RequireInstance();
    const std::string lowered = platform::ToLowerAscii(url);
    const std::string_view trimmedLowered = Common::TrimWhiteSpace(lowered);
    if (trimmedLowered.starts_with(kNetworkPrefix) || trimmedLowered.starts_with(kRelativeNetworkPrefix))
        return Wrap<VlcMedia>(libvlc_media_new_location(instance, AbsoluteUri::FromReference(url).c_str()),
                              "libvlc_media_new_location");
    if (IsStreamLocation(trimmedLowered)) {
        const std::string trimmed(Common::TrimWhiteSpace(url));
        return Wrap<VlcMedia>(libvlc_media_new_location(instance, trimmed.c_str()), "libvlc_media_new_location");
    }
    return Wrap<VlcMedia>(libvlc_media_new_path(instance, url.c_str()), "libvlc_media_new_path");
}

void JSVLCMediaPlayer::PlayStep() {
    libvlc_media_player_t* player = RequirePlayer();
    if (const VlcMedia media = CurrentMedia(player); media && _hwDecodingOption)
        libvlc_media_add_option(media.get(), _hwDecodingOption->c_str());
    libvlc_media_player_play(player);
}

// ---- stop, pause, resume, seek, volume ------------------------------------------------------

platform::Task<void> JSVLCMediaPlayer::stopWork() {
    co_await stopInternal();
    co_await UpdateMediaControls();
}

platform::Task<void> JSVLCMediaPlayer::stopInternal() {
    const std::string trace = "stopInternal [" + std::to_string(_playerIndex) + "] ";
    try {
        if (AppConfig::get_DEBUG()) Logger::LogInfo(TAG, trace + "1");
        co_await stopRecordingInternal(false);
        co_await _session.PassGate();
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
        LogFailure(TAG, "Error in stopInternal", LogWhen::Debug);
    }
}

void JSVLCMediaPlayer::pauseInternal() {
    Guarded(TAG, "Error in pauseInternal", [&] {
        libvlc_media_player_t* player = RequirePlayer();
        if (libvlc_media_player_can_pause(player)) libvlc_media_player_pause(player);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::resumeInternal() {
    Guarded(TAG, "Error in resumeInternal", [&] {
        PlayStep();
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::seekInternal(std::int32_t timeMS) {
    Guarded(TAG, "Error in seekInternal", [&] {
        libvlc_media_player_set_time(RequirePlayer(), timeMS);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::setSoundLevelRatioInternal(float ratio) {
    Guarded(TAG, "Error in setSoundLevelRatioInternal", [&] {
        if (std::isnan(ratio)) return;  // no volume to derive from it
        int volume = kMinVolume;
        if (ratio > kMaxVolume)
            volume = kMaxVolume;
        else if (ratio > 0)
            volume = static_cast<int>(ratio);
        libvlc_audio_set_volume(RequirePlayer(), volume);
    }, LogWhen::Debug);
}

platform::Task<void> JSVLCMediaPlayer::UpdateMediaControls() {
    co_await UpdateActiveSMTCSource();
    co_await UpdateActiveSMTCItem();
    co_await UpdateActiveSMTCStatus();
}

// ---- suspension and release -----------------------------------------------------------------

void JSVLCMediaPlayer::stopAndDeAttach() {
    libvlc_media_player_t* player = _session.Player();
    if (!_playerInitialized || !player) return;
    setActiveCastDeviceInternal(std::nullopt);
    // The pause and the stop wait for any offloaded libvlc call; with none they pause at once.
    (void)KeepAlive(shared_from_this(), [](JSVLCMediaPlayer& self) {
        return self._session.StopOffUiThread([](libvlc_media_player_t* player) {
            if (libvlc_media_player_can_pause(player)) libvlc_media_player_pause(player);
        });
    });
    stopDiscovererInternal();
    _isAppSuspended = true;
}

void JSVLCMediaPlayer::resumeAndAttach() {
    if (!_isAppSuspended || !_playerInitialized || !_session.Player()) return;
    startDiscovererInternal();
    _isAppSuspended = false;
}

void JSVLCMediaPlayer::releaseResources() {
    if (!_playerInitialized || !_session.Player()) return;
    unrgisterPlayerEvents();
    // The discoverer was made from the instance and must not outlive it.
    stopDiscovererInternal();
    _session.Release();
    _playerInitialized = false;
}

}  // namespace TessaryIPTV::JS
