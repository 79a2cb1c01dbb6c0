#pragma once
// The script-facing player over libvlc ("PlayerInterface1", "PlayerInterface2"). The host page
// makes two of them, each with its own video view and overlay element. Each owns one libvlc
// instance and one libvlc media player, made on first use and given back only on request.
//
// Threads: script calls and the host's calls arrive on the UI thread. Queued operations post
// their work to the page's UI dispatcher; every libvlc event handler only copies the event's
// values and posts its work there too. The libvlc instance and media player live in a
// VlcSession, which runs the libvlc calls that may block for longer than a frame on the worker
// pool and holds the rule that all other libvlc work follows (see VlcSession.h).
//
// A player must be owned by a std::shared_ptr (std::make_shared): queued work keeps it alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/media/ILibvlcPlatform.h"
#include "platform/ui/IElement.h"
#include "platform/ui/IPage.h"
#include "platform/ui/IVideoView.h"
#include "platform/web/IWebView.h"
#include "player/IHostActivity.h"
#include "player/IJSMediaPlayer.h"
#include "player/TracksJson.h"
#include "player/VlcHandles.h"
#include "player/VlcSession.h"

namespace tests {
struct PlayerTestAccess;
}

namespace TessaryIPTV::JS {

// The per-track video data the size reader uses.
struct VideoTrackSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

class JSVLCMediaPlayer final : public IJSMediaPlayer, public std::enable_shared_from_this<JSVLCMediaPlayer> {
public:
    static constexpr std::string_view TAG = "JSVLCMediaPlayer";

    // Called by the host page on the UI thread; touches no libvlc function. The page must outlive
    // the player and normally implements IHostActivity. libvlcPlatform defaults to the process's.
    JSVLCMediaPlayer(platform::IPage* page, std::shared_ptr<platform::IWebView> webView,
                     std::shared_ptr<platform::IVideoView> playerView,
                     std::shared_ptr<platform::IElement> playerOverlay, std::int32_t playerIndex,
                     std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform = nullptr);
    // Gives back what libvlc objects are left; see ~VlcSession for what it waits for.
    ~JSVLCMediaPlayer() override;
    JSVLCMediaPlayer(const JSVLCMediaPlayer&) = delete;
    JSVLCMediaPlayer& operator=(const JSVLCMediaPlayer&) = delete;

    // IJSMediaPlayer, in its order.
    void onAppLoaded() override;
    void setTempRecordingsPath(std::optional<std::string> path) override;
    void setPublicRecordingsPath(std::optional<std::string> path) override;
    void stopAndDeAttach() override;
    void resumeAndAttach() override;
    void releaseResources() override;
    void setDisplayRect(double x, double y, double width, double height, bool isFullScreen) override;
    void showPlayerBackground(bool flag) override;
    void play(std::optional<std::string> url, std::int32_t startTime) override;
    void startRecording(std::optional<std::string> recordingID) override;
    void stopRecording() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void seek(std::int32_t timeMS) override;
    void switchAudioTrack(std::optional<std::string> trackID) override;
    void switchSubtitleTrack(std::optional<std::string> trackID) override;
    bool setActiveCastDevice(std::optional<std::string> deviceName) override;
    void refreshCastDevices() override;
    std::uint32_t getVideoWidth() override;
    std::uint32_t getVideoHeight() override;
    std::int64_t getDurationMS() override;
    std::int64_t getCurrentTimeMS() override;
    std::string getAudioTracks() override;
    std::string getVideoTracks() override;
    std::string getSubtitleTracks() override;
    std::string getCastDevices() override;
    std::string getCastDeviceName() override;
    void setSoundLevelRatio(float ratio) override;
    void showPlayerUI(bool flag) override;

    // The class interface's one operation, script-callable; runs on the calling thread.
    void refreshCastDevicesInternal();

    // The track list as the script reads it (TracksJson::Create).
    static std::optional<std::string> createTracksJson(const TrackDescriptionList& list,
                                                       const std::optional<std::string>& selectedID);

private:
    friend struct ::tests::PlayerTestAccess;

    // What an event handler copies from libvlc's event before it returns.
    struct VlcEventValues {
        libvlc_event_type_t type = 0;
        float cache = 0;          // Buffering: percent filled
        std::int64_t time = 0;    // TimeChanged: milliseconds
        std::int32_t count = 0;   // Vout: number of video outputs
        std::int32_t flag = 0;    // SeekableChanged, PausableChanged
        std::int32_t trackType = 0;  // ESAdded, ESDeleted, ESSelected
        std::int32_t trackId = 0;
    };
    // The data of one media player's subscriptions: immutable while they exist.
    struct VlcEventTarget {
        platform::IUiDispatcher* dispatcher = nullptr;
        std::weak_ptr<JSVLCMediaPlayer> player;
        std::uint64_t generation = 0;
    };

    // Queued work: posted to the page's dispatcher, the player kept alive until it has ended.
    using Work = std::function<platform::Task<void>(JSVLCMediaPlayer&)>;
    void Queue(Work work);
    // Queued work that calls libvlc: passes the session's gate, runs step, and then, when asked,
    // the three media-control updates.
    void QueueVlcStep(std::function<void(JSVLCMediaPlayer&)> step, bool updateMediaControls);
    static platform::Task<void> VlcStepWork(JSVLCMediaPlayer* self, std::function<void(JSVLCMediaPlayer&)> step,
                                            bool updateMediaControls);
    static platform::Task<void> KeepAlive(std::shared_ptr<JSVLCMediaPlayer> self, Work work);
    platform::IUiDispatcher& Dispatcher() const;
    IHostActivity* HostActivity() const;
    // The media player, or a failure (Unavailable) when there is none.
    libvlc_media_player_t* RequirePlayer() const;
    // True while the media player that a work item was posted for is still the player's.
    bool IsCurrentPlayer(std::uint64_t generation) const noexcept;
    void LogDebugInfo(const std::string& message) const;

    // Playback core.
    void initializeIfNeededInternal();
    void initPlayerInternal();
    std::optional<std::string> getSettingsUserAgentInternal();
    bool getSettingsForceHWAccelerationInternal();
    bool getSettingsCastKeepConnectedInternal();
    // One field of the current settings record, fallback when there is none or on failure.
    template <typename T>
    T ReadSetting(std::string_view failureText, T Repository::JSAppSettings::*field, T fallback);
    static platform::Task<std::optional<std::string>> getFilePathFromFutureGUID(std::optional<std::string> filePathGuid);
    platform::Task<void> playWork(std::optional<std::string> url, std::int32_t startTime);
    platform::Task<void> playInternal(std::optional<std::string> url, std::int32_t startTimeSeconds,
                                      std::optional<std::string> recordingPath, bool isReplay);
    VlcMedia CreateMedia(const std::string& url) const;
    void PlayStep();
    platform::Task<void> stopWork();
    platform::Task<void> stopInternal();
    void pauseInternal();
    void resumeInternal();
    void seekInternal(std::int32_t timeMS);
    void setSoundLevelRatioInternal(float ratio);
    platform::Task<void> UpdateMediaControls();

    // Events and script callbacks.
    void registerPlayerEvents();
    void unrgisterPlayerEvents();
    // Called on a libvlc thread: copy the values, post to the UI dispatcher, return. No libvlc call.
    static void OnVlcEvent(const libvlc_event_t* event, void* data);
    void RunEventWork(std::uint64_t generation, const VlcEventValues& values);
    platform::Task<void> _vlcMediaPlayer_Buffering(float cache);
    platform::Task<void> _vlcMediaPlayer_Playing(std::uint64_t generation);
    platform::Task<void> _vlcMediaPlayer_Vout(std::uint64_t generation, std::int32_t count);
    platform::Task<void> _vlcMediaPlayer_EndReached();
    platform::Task<void> _vlcMediaPlayer_EncounteredError();
    platform::Task<void> _vlcMediaPlayer_TimeChanged(std::uint64_t generation, std::int64_t time);
    platform::Task<void> _vlcMediaPlayer_MetadataEvent(std::string debugLine);
    static std::string MetadataEventLine(const VlcEventValues& values);
    void _vlcMediaPlayer_ESSelected(std::int32_t trackType, std::int32_t trackId);
    platform::Task<bool> onMetadataReady();
    platform::Task<bool> onMetadataChanged();
    platform::Task<bool> tryReadVideoSize();
    platform::Task<void> executeJSFunctionInternal(std::string jsCall);

    // Metadata, video size and tracks.
    bool collectMetadata();
    bool readVideoSizeUsingVideoTrack();
    bool readVideoSizeUsingSize();
    VideoTrackSize getCurrentVideoTrack();
    void switchAudioTrackInternal(std::optional<std::string> trackID);
    void switchSubtitleTrackInternal(std::optional<std::string> trackID);

    // Video view placement.
    void setDisplayRectWork(double x, double y, double width, double height, bool isFullScreen);
    void setDisplayRectInternal(double x, double y, double width, double height, bool isFullScreen);
    void setPlayerSizeInternal(double x, double y, double width, double height);
    void setPlayerOverlaySizeInternal(double x, double y, double width, double height);
    void setPlayerSizeOutScreenInternal();
    void restorePlayerSizeInternal();
    void showPlayerViewInternal(bool flag);
    void showPlayerUIInternal(bool flag);
    void showPlayerBackgroundInternal(bool flag);
    void setPlayerScaleInternal();
    bool IsCasting() const;

    // Recording.
    platform::Task<void> startRecordingInternal(std::optional<std::string> recordingID);
    platform::Task<void> stopRecordingInternal(bool replay);
    // Tells the script the start second, waits, stops, and plays the same text again from that
    // second, writing recordingPath beside the display when given.
    platform::Task<void> RestartForRecording(std::optional<std::string> recordingPath);
    // The script's play and stop requests as a restart sees them: a restart whose mark changed
    // while it waited was overtaken by one of them.
    struct RestartMark {
        bool stopRequested = false;
        std::optional<std::string> url;
        std::int32_t startSeconds = 0;
        bool operator==(const RestartMark&) const = default;
    };
    RestartMark MarkRestart() const;

    // Casting.
    void startDiscovererInternal();
    void stopDiscovererInternal();
    bool setActiveCastDeviceInternal(std::optional<std::string> deviceName);

    // System media controls.
    platform::Task<void> UpdateActiveSMTCSource();
    platform::Task<void> UpdateActiveSMTCItem();
    platform::Task<void> UpdateActiveSMTCStatus();

    // Destroyed in reverse order: the cast devices and the renderer discoverer (made from the
    // session's instance) before the session. The Part's `_libVLC` and `_vlcMediaPlayer` are the
    // session's Instance() and Player().
    std::mutex _castLockObject;
    std::shared_ptr<platform::IVideoView> _vlcVideoView;
    VlcSession _session;
    platform::IPage* _page = nullptr;
    std::shared_ptr<platform::IWebView> _webView;
    std::shared_ptr<platform::IElement> _playerOverlay;
    std::int32_t _playerIndex = 0;
    std::shared_ptr<platform::ILibvlcPlatform> _libvlcPlatform;
    bool _isMediaLoadedFired = false;
    std::uint32_t _videoWidth = 0;
    std::uint32_t _videoHeight = 0;
    std::int64_t _totalDurationMS = 0;
    std::int64_t _currentTimeMS = 0;
    bool _isBuffering = false;
    std::optional<std::string> _selectedAudioTrackID;
    std::optional<std::string> _selectedSubtitleTrackID;
    double _playerX = 0;
    double _playerY = 0;
    double _playerWidth = 0;
    double _playerHeight = 0;
    bool _isPlayerViewShown = false;
    std::optional<std::string> _tempRecordingsPath;
    std::optional<std::string> _publicRecordingsPath;
    std::vector<VlcRendererItem> _castDevices;  // under _castLockObject
    std::optional<std::string> _activeCastDeviceName;
    bool _playerInitialized = false;
    bool _isAppSuspended = false;
    std::optional<TrackDescriptionList> _audioTracks;
    std::optional<TrackDescriptionList> _videoTracks;
    std::optional<TrackDescriptionList> _subtitleTracks;
    std::optional<std::string> _playbackUrl;
    std::int32_t _playbackStartTimeSeconds = 0;
    bool _stopRequested = false;
    VlcRendererDiscoverer _renderDiscoverer;

    // The hardware-decoding option chosen by the latest play; none before the first.
    std::optional<std::string> _hwDecodingOption;
};

}  // namespace TessaryIPTV::JS
