// Construction, the script contract's entry points and the helpers every part of the player uses.

#include "player/JSVLCMediaPlayer.h"

#include "platform/core/Error.h"
#include "services/common/AppConfig.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::JSHelper;
using Common::Logger;
using Common::LogWhen;

// The session is built from the _vlcVideoView member because the parameter has already been moved
// from. This relies on the header declaring _vlcVideoView before _session. Nothing is subscribed
// here: shared_from_this does not work until a shared_ptr owns the player.
JSVLCMediaPlayer::JSVLCMediaPlayer(platform::IPage* page, std::shared_ptr<platform::IWebView> webView,
                                   std::shared_ptr<platform::IVideoView> playerView,
                                   std::shared_ptr<platform::IElement> playerOverlay, std::int32_t playerIndex,
                                   std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform)
    : _vlcVideoView(std::move(playerView)),
      _session(_vlcVideoView),
      _page(page),
      _webView(std::move(webView)),
      _playerOverlay(std::move(playerOverlay)),
      _playerIndex(playerIndex),
      _libvlcPlatform(libvlcPlatform ? std::move(libvlcPlatform) : platform::ILibvlcPlatform::ForProcess()),
      _smtc(platform::IMediaControls::ForCurrentView()) {}

// The media buttons first: no press reaches the player once it is going.
JSVLCMediaPlayer::~JSVLCMediaPlayer() { _smtcButtonPressed.Reset(); }

// ---- helpers ------------------------------------------------------------------------------

platform::IUiDispatcher& JSVLCMediaPlayer::Dispatcher() const {
    if (!_page) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no page");
    return _page->Dispatcher();
}

// Null when there is no page or when the page does not implement IHostActivity, so callers must
// check the result.
IHostActivity* JSVLCMediaPlayer::HostActivity() const { return dynamic_cast<IHostActivity*>(_page); }

// A missing page throws before anything is posted, and shared_from_this throws std::bad_weak_ptr
// if no shared_ptr owns the player. The task is discarded, so no caller can see its failure;
// KeepAlive has to handle it.
void JSVLCMediaPlayer::Queue(Work work) {
    auto& dispatcher = Dispatcher();
    dispatcher.Post([self = shared_from_this(), work = std::move(work)] { (void)KeepAlive(self, work); });
}

void JSVLCMediaPlayer::QueueVlcStep(std::function<void(JSVLCMediaPlayer&)> step, bool updateMediaControls) {
    Queue([step = std::move(step), updateMediaControls](JSVLCMediaPlayer& self) {
        return VlcStepWork(&self, step, updateMediaControls);
    });
}

// A coroutine that takes step by value, so its frame owns the callable while it waits at the gate.
// The raw self stays valid because KeepAlive holds the shared_ptr until this task ends. The step
// runs without another suspension after the gate; if it throws, the media controls are not
// updated.
platform::Task<void> JSVLCMediaPlayer::VlcStepWork(JSVLCMediaPlayer* self, std::function<void(JSVLCMediaPlayer&)> step,
                                                   bool updateMediaControls) {
    co_await self->_session.PassGate();
    step(*self);
    if (updateMediaControls) co_await self->UpdateMediaControls();
}

// Both parameters are taken by value so that the frame owns them across every suspension. work
// must outlive the task it returned, because a lambda's captures live in the callable and not in
// that task.
platform::Task<void> JSVLCMediaPlayer::KeepAlive(std::shared_ptr<JSVLCMediaPlayer> self, Work work) {
    std::exception_ptr failure;
    try {
        co_await work(*self);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure that leaves queued work goes where the dispatcher sends failures of its work.
    if (failure) self->Dispatcher().Post([failure] { std::rethrow_exception(failure); });
}

libvlc_media_player_t* JSVLCMediaPlayer::RequirePlayer() const { return _session.RequirePlayer(); }

bool JSVLCMediaPlayer::IsCurrentPlayer(std::uint64_t generation) const noexcept { return _session.IsCurrent(generation); }

void JSVLCMediaPlayer::LogDebugInfo(const std::string& message) const {
    if (AppConfig::get_DEBUG()) Logger::LogInfo(TAG, message);
}

// ---- operations that run on the calling thread --------------------------------------------

void JSVLCMediaPlayer::onAppLoaded() { initializeIfNeededInternal(); }

// Stored at once on the calling thread, not in queue order, so the new path is in place before
// work that is already queued runs.
void JSVLCMediaPlayer::setTempRecordingsPath(std::optional<std::string> path) { _tempRecordingsPath = std::move(path); }

void JSVLCMediaPlayer::setPublicRecordingsPath(std::optional<std::string> path) {
    _publicRecordingsPath = std::move(path);
}

// ---- queued operations ---------------------------------------------------------------------

void JSVLCMediaPlayer::setDisplayRect(double x, double y, double width, double height, bool isFullScreen) {
    // A failure to queue is not caught here: it reaches the caller.
    QueueVlcStep([=](JSVLCMediaPlayer& self) { self.setDisplayRectWork(x, y, width, height, isFullScreen); }, false);
}

// Uses Queue and not QueueVlcStep, so it does not wait at the session's gate. The lambda has
// nothing to await and returns a completed task only because Work requires one.
void JSVLCMediaPlayer::showPlayerBackground(bool flag) {
    Guarded(TAG, "Error in showPlayerBackground", [&] {
        Queue([flag](JSVLCMediaPlayer& self) {
            self.showPlayerBackgroundInternal(flag);
            return platform::CompletedTask();
        });
    }, LogWhen::Debug);
}

// The fields change before the work is queued, so queued work that runs later already sees the new
// URL and flags. The lambda carries its own copies, since another play may overwrite the fields
// before it runs.
void JSVLCMediaPlayer::play(std::optional<std::string> url, std::int32_t startTime) {
    Guarded(TAG, "Error in play", [&] {
        auto u = JSHelper::FixInputArgument(url);
        _playbackUrl = u;
        _playbackStartTimeSeconds = startTime;
        _isMediaLoadedFired = false;
        _isBuffering = false;
        // Lets the queued work tell whether it was overtaken. With two quick calls numbered 1 and
        // 2, the count is already 2 when the first work runs, which no longer matches its request.
        const std::uint64_t request = ++_requestCount;
        Queue([u, startTime, request](JSVLCMediaPlayer& self) { return self.playWork(u, startTime, request); });
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::startRecording(std::optional<std::string> recordingID) {
    Guarded(TAG, "Error in startRecording", [&] {
        auto id = JSHelper::FixInputArgument(recordingID);
        Queue([id](JSVLCMediaPlayer& self) { return self.startRecordingInternal(id); });
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::stopRecording() {
    Guarded(TAG, "Error in stopRecording", [&] {
        Queue([](JSVLCMediaPlayer& self) { return self.stopRecordingInternal(true); });
    }, LogWhen::Debug);
}

// The count is raised here and not in the queued work, so a play still waiting in the queue is
// overtaken at once. _playbackUrl is left as it was.
void JSVLCMediaPlayer::stop() {
    Guarded(TAG, "Error in stop", [&] {
        ++_requestCount;
        Queue([](JSVLCMediaPlayer& self) { return self.stopWork(); });
    }, LogWhen::Debug);
}

// Like resume, passes true so that the system media controls are updated after the step has run.
void JSVLCMediaPlayer::pause() {
    Guarded(TAG, "Error in pause", [&] { QueueVlcStep([](JSVLCMediaPlayer& self) { self.pauseInternal(); }, true); },
            LogWhen::Debug);
}

void JSVLCMediaPlayer::resume() {
    Guarded(TAG, "Error in resume", [&] { QueueVlcStep([](JSVLCMediaPlayer& self) { self.resumeInternal(); }, true); },
            LogWhen::Debug);
}

// The position is stored before libvlc is asked to move, so getCurrentTimeMS called straight after
// seek(90000) answers 90000. The value is passed on without a range check.
void JSVLCMediaPlayer::seek(std::int32_t timeMS) {
    Guarded(TAG, "Error in seek", [&] {
        _currentTimeMS = timeMS;
        QueueVlcStep([timeMS](JSVLCMediaPlayer& self) { self.seekInternal(timeMS); }, false);
    }, LogWhen::Debug);
}

// The selected ID is not changed here, so getAudioTracks called straight afterwards still answers
// with the earlier choice. The same holds for subtitles.
void JSVLCMediaPlayer::switchAudioTrack(std::optional<std::string> trackID) {
    Guarded(TAG, "Error in switchAudioTrack", [&] {
        auto id = JSHelper::FixInputArgument(trackID);
        QueueVlcStep([id](JSVLCMediaPlayer& self) { self.switchAudioTrackInternal(id); }, false);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::switchSubtitleTrack(std::optional<std::string> trackID) {
    Guarded(TAG, "Error in switchSubtitleTrack", [&] {
        auto id = JSHelper::FixInputArgument(trackID);
        QueueVlcStep([id](JSVLCMediaPlayer& self) { self.switchSubtitleTrackInternal(id); }, false);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::refreshCastDevices() {
    Guarded(TAG, "Error in refreshCastDevices", [&] {
        Queue([](JSVLCMediaPlayer& self) {
            self.refreshCastDevicesInternal();
            return platform::CompletedTask();
        });
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::setSoundLevelRatio(float ratio) {
    Guarded(TAG, "Error in setSoundLevelRatio", [&] {
        QueueVlcStep([ratio](JSVLCMediaPlayer& self) { self.setSoundLevelRatioInternal(ratio); }, false);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::showPlayerUI(bool flag) {
    Guarded(TAG, "Error in showPlayerUI", [&] {
        Queue([flag](JSVLCMediaPlayer& self) {
            self.showPlayerUIInternal(flag);
            return platform::CompletedTask();
        });
    }, LogWhen::Debug);
}

// ---- releases -------------------------------------------------------------------------------

platform::Task<void> JSVLCMediaPlayer::WhenResourcesReleased() const { return _session.WhenReleased(); }

platform::Task<void> JSVLCMediaPlayer::WhenAllResourcesReleased() { return VlcReleases::WhenIdle(VlcReleases::Process()); }

// ---- queries --------------------------------------------------------------------------------

std::uint32_t JSVLCMediaPlayer::getVideoWidth() { return _videoWidth; }

// Like the width, duration and time queries, this answers from a field that starts at 0 and makes
// no libvlc call, so it needs no gate.
std::uint32_t JSVLCMediaPlayer::getVideoHeight() { return _videoHeight; }

std::int64_t JSVLCMediaPlayer::getDurationMS() { return _totalDurationMS; }

std::int64_t JSVLCMediaPlayer::getCurrentTimeMS() { return _currentTimeMS; }

std::string JSVLCMediaPlayer::getAudioTracks() { return TracksJson::Answer(_audioTracks, _selectedAudioTrackID); }

// Passes no selected ID, unlike the audio and subtitle queries: the player keeps no selection for
// video tracks.
std::string JSVLCMediaPlayer::getVideoTracks() { return TracksJson::Answer(_videoTracks, std::nullopt); }

std::string JSVLCMediaPlayer::getSubtitleTracks() { return TracksJson::Answer(_subtitleTracks, _selectedSubtitleTrackID); }

std::optional<std::string> JSVLCMediaPlayer::createTracksJson(const TrackDescriptionList& list,
                                                              const std::optional<std::string>& selectedID) {
    return TracksJson::Create(list, selectedID);
}

// ---- settings, read at the moment of use ----------------------------------------------------

namespace {

// Separates failure from absence: a page of the wrong kind throws, while a missing web interface
// or settings record gives null.
std::shared_ptr<const Repository::JSAppSettings> CurrentSettings(IHostActivity* host) {
    if (!host) throw platform::Error(platform::ErrorKind::NotSupported, "the page is no IHostActivity");
    const auto webInterface = host->getWebInterface();
    return webInterface ? webInterface->getJSAppSettings() : nullptr;
}

}  // namespace

// The member pointer picks the field, so one body serves every setting. The template is defined in
// this source file, so the getters below must stay here with it to instantiate it.
template <typename T>
T JSVLCMediaPlayer::ReadSetting(std::string_view failureText, T Repository::JSAppSettings::*field, T fallback) {
    return Guarded(
        TAG, failureText,
        [&] {
            // The local shared_ptr keeps the record alive while the field is copied out, even if a
            // new push replaces it. A null record gives the fallback without counting as a
            // failure.
            const auto settings = CurrentSettings(HostActivity());
            return settings ? (*settings).*field : fallback;
        },
        fallback, LogWhen::Debug);
}

// T is named explicitly because std::nullopt would not deduce to the field's optional string type.
std::optional<std::string> JSVLCMediaPlayer::getSettingsUserAgentInternal() {
    return ReadSetting<std::optional<std::string>>("Error in getSettingsUserAgentInternal", &Repository::JSAppSettings::userAgent,
                                                   std::nullopt);
}

// Without settings the answer is false, so hardware acceleration is not forced by default.
bool JSVLCMediaPlayer::getSettingsForceHWAccelerationInternal() {
    return ReadSetting("Error in getSettingsForceHWAccelerationInternal", &Repository::JSAppSettings::enableHWAcc, false);
}

bool JSVLCMediaPlayer::getSettingsCastKeepConnectedInternal() {
    return ReadSetting("Error in getSettingsCastKeepConnectedInternal", &Repository::JSAppSettings::castKeepConnected, false);
}

}  // namespace TessaryIPTV::JS
