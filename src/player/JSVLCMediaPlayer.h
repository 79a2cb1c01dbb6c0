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

#include <atomic>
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
#include "platform/media/IMediaControls.h"
#include "platform/ui/IElement.h"
#include "platform/ui/IPage.h"
#include "platform/ui/IVideoView.h"
#include "platform/web/IWebView.h"
#include "player/IHostActivity.h"
#include "player/IJSMediaPlayer.h"
#include "player/TracksJson.h"
#include "player/VlcHandles.h"
#include "player/VideoTrackSize.h"
#include "player/VlcSession.h"

namespace tests {
struct PlayerTestAccess;
struct PlayerCastTestAccess;
}

namespace TessaryIPTV::JS {

class JSVLCMediaPlayer final : public IJSMediaPlayer, public std::enable_shared_from_this<JSVLCMediaPlayer> {
public:
    static constexpr std::string_view TAG = "JSVLCMediaPlayer";

    // Called by the host page on the UI thread; touches no libvlc function. The page must outlive
    // the player and normally implements IHostActivity. libvlcPlatform defaults to the process's.
    JSVLCMediaPlayer(platform::IPage* page, std::shared_ptr<platform::IWebView> webView,
                     std::shared_ptr<platform::IVideoView> playerView,
                     std::shared_ptr<platform::IElement> playerOverlay, std::int32_t playerIndex,
                     std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform = nullptr);
    // Blocks on nothing: what libvlc objects are left go to the worker pool (~VlcSession).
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

    // Completes once the releases this player handed to the worker pool have ended (the host
    // awaits it before making its players again).
    platform::Task<void> WhenResourcesReleased() const;
    // Completes once every player's releases have ended, those of destroyed players included: the
    // shutdown path awaits it, so the process does not exit while libvlc's threads run.
    static platform::Task<void> WhenAllResourcesReleased();

    // The class interface's one operation, script-callable; runs on the calling thread.
    void refreshCastDevicesInternal();

    // The track list as the script reads it (TracksJson::Create).
    static std::optional<std::string> createTracksJson(const TrackDescriptionList& list,
                                                       const std::optional<std::string>& selectedID);

private:
    friend struct ::tests::PlayerTestAccess;
    friend struct ::tests::PlayerCastTestAccess;

    // What an event handler copies from libvlc's event before it returns.
    struct VlcEventValues {
        libvlc_event_type_t type = 0;
        float cache = 0;          // Buffering: percent filled
        std::int64_t time = 0;    // TimeChanged: milliseconds
        std::int32_t count = 0;   // Vout: number of video outputs
        std::int32_t flag = 0;    // SeekableChanged, PausableChanged
        std::int32_t trackType = 0;  // ESAdded, ESDeleted, ESSelected
        std::int32_t trackId = 0;
        std::uint64_t request = 0;   // the player's request count when the event came
    };
    // The data of one media player's subscriptions: immutable while they exist.
    struct VlcEventTarget {
        platform::IUiDispatcher* dispatcher = nullptr;
        std::weak_ptr<JSVLCMediaPlayer> player;
        std::uint64_t generation = 0;
        const std::atomic<std::uint64_t>* requests = nullptr;  // the player's _requestCount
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
    // request: the request count that this play set; a newer play or stop overtakes it.
    platform::Task<void> playWork(std::optional<std::string> url, std::int32_t startTime, std::uint64_t request);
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
    void unrgisterPlayerEvents();  // Name kept as the system spells it.
    // Called on a libvlc thread: copy the values, post to the UI dispatcher, return. No libvlc call.
    static void OnVlcEvent(const libvlc_event_t* event, void* data);
    void RunEventWork(std::uint64_t generation, const VlcEventValues& values);
    platform::Task<void> _vlcMediaPlayer_Buffering(float cache);
    platform::Task<void> _vlcMediaPlayer_Playing(std::uint64_t generation, std::uint64_t request);
    platform::Task<void> _vlcMediaPlayer_Vout(std::uint64_t generation, std::uint64_t request, std::int32_t count);
    platform::Task<void> _vlcMediaPlayer_EndReached();
    platform::Task<void> _vlcMediaPlayer_EncounteredError();
    platform::Task<void> _vlcMediaPlayer_TimeChanged(std::uint64_t generation, std::int64_t time);
    platform::Task<void> _vlcMediaPlayer_MetadataEvent(std::string debugLine);
    static std::string MetadataEventLine(const VlcEventValues& values);
    void _vlcMediaPlayer_ESSelected(std::int32_t trackType, std::int32_t trackId);
    // request: the request count when the work began; the once-per-play gate closes only while
    // no play or stop has come since.
    platform::Task<bool> onMetadataReady(std::uint64_t request);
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
    // The script's play and stop requests as a restart sees them (the request count): a restart
    // whose mark changed while it waited was overtaken by one of them.
    std::uint64_t MarkRestart() const;

    // Casting.
    // The data of the renderer discoverer's subscription: immutable while it exists.
    struct CastEventTarget {
        platform::IUiDispatcher* dispatcher = nullptr;
        std::weak_ptr<JSVLCMediaPlayer> player;
    };
    void startDiscovererInternal();
    void stopDiscovererInternal();
    bool setActiveCastDeviceInternal(std::optional<std::string> deviceName);
    // Called on a libvlc thread: holds the event's item, posts its work to the UI dispatcher, returns.
    static void OnRendererEvent(const libvlc_event_t* event, void* data);
    void onCastDeviceAddedInternal(VlcRendererItem item);
    void onCastDeviceRemovedInternal(VlcRendererItem item);
    std::int32_t getDeviceIndex(const std::optional<std::string>& name) const;  // caller holds the lock
    VlcRendererItem getDeviceRenderer(const std::optional<std::string>& name);  // a new reference, or none
    static std::optional<std::string> createCastDevicesJson(const std::vector<VlcRendererItem>& list,
                                                            const std::optional<std::string>& selectedName);
    // A new media player while casting is pointed at the active renderer again, or casting ends.
    void resumeCastingInternal();
    // Hooks the media buttons once; presses then reach this player through its weak pointer.
    void hookMediaButtonsInternal();
    // Work that follows initialising the player: the media buttons and the active renderer.
    void onPlayerInitializedInternal();

    // System media controls.
    platform::Task<void> UpdateActiveSMTCSource();
    platform::Task<void> UpdateActiveSMTCItem();
    platform::Task<void> UpdateActiveSMTCStatus();
    platform::Task<void> RunMediaControlsUpdate(std::function<void()> update);
    // Called on the controls' thread: posts the press to the UI dispatcher and returns.
    static void _smtc_ButtonPressed(platform::IUiDispatcher* dispatcher, const std::weak_ptr<JSVLCMediaPlayer>& player,
                                    platform::MediaButton button);
    void onMediaButtonInternal(platform::MediaButton button);

    // Destroyed in reverse order: the cast devices and the renderer discoverer (made from the
    // session's instance) before the session, the request count (which the session's event
    // subscriptions read) after it. The libvlc instance and media player (`_libVLC` and
    // `_vlcMediaPlayer`) are the session's Instance() and Player().
    std::mutex _castLockObject;
    // Bumped on the UI thread by every play and stop, and when a play's media is set; read by
    // libvlc's event threads too.
    std::atomic<std::uint64_t> _requestCount{0};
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
    // Detached before the discoverer goes; started once per discoverer (a second start in
    // libvlc 3 would leak the running discovery).
    std::shared_ptr<const CastEventTarget> _castEventTarget;
    std::unique_ptr<VlcEventSubscription> _renderDiscovererEvents;
    bool _renderDiscovererStarted = false;
    // The system media controls of the view, shared by both players; unhooked first.
    std::shared_ptr<platform::IMediaControls> _smtc;
    platform::MediaButtonSubscription _smtcButtonPressed;

    // The hardware-decoding option chosen by the latest play; none before the first.
    std::optional<std::string> _hwDecodingOption;
};

}  // namespace TessaryIPTV::JS
