// Construction, the script contract's entry points and the helpers every part of the player uses.

#include "player/JSVLCMediaPlayer.h"

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "services/common/AppConfig.h"
#include "services/common/JSHelper.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS {

using Common::JSHelper;
using Common::Logger;

JSVLCMediaPlayer::JSVLCMediaPlayer(platform::IPage* page, std::shared_ptr<platform::IWebView> webView,
                                   std::shared_ptr<platform::IVideoView> playerView,
                                   std::shared_ptr<platform::IElement> playerOverlay, std::int32_t playerIndex,
                                   std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform)
    : _vlcVideoView(std::move(playerView)),
      _page(page),
      _webView(std::move(webView)),
      _playerOverlay(std::move(playerOverlay)),
      _playerIndex(playerIndex),
      _libvlcPlatform(libvlcPlatform ? std::move(libvlcPlatform) : platform::ILibvlcPlatform::ForProcess()) {}

JSVLCMediaPlayer::~JSVLCMediaPlayer() {
    _playerEvents.reset();
    if (_vlcMediaPlayer && _vlcVideoView) _vlcVideoView->Detach(_vlcMediaPlayer.get());
    for (auto& release : _pendingReleases) release.wait();
    _renderDiscoverer.reset();
    _castDevices.clear();
    _vlcMediaPlayer.reset();
    _libVLC.reset();
}

// ---- helpers ------------------------------------------------------------------------------

platform::IUiDispatcher& JSVLCMediaPlayer::Dispatcher() const {
    if (!_page) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no page");
    return _page->Dispatcher();
}

IHostActivity* JSVLCMediaPlayer::HostActivity() const { return dynamic_cast<IHostActivity*>(_page); }

void JSVLCMediaPlayer::Queue(Work work) {
    auto& dispatcher = Dispatcher();
    dispatcher.Post([self = shared_from_this(), work = std::move(work)] { (void)KeepAlive(self, work); });
}

void JSVLCMediaPlayer::QueueVlcStep(std::function<void(JSVLCMediaPlayer&)> step, bool updateMediaControls) {
    Queue([step = std::move(step), updateMediaControls](JSVLCMediaPlayer& self) {
        return VlcStepWork(&self, step, updateMediaControls);
    });
}

platform::Task<void> JSVLCMediaPlayer::VlcStepWork(JSVLCMediaPlayer* self, std::function<void(JSVLCMediaPlayer&)> step,
                                                   bool updateMediaControls) {
    co_await self->WaitForVlcCalls();
    step(*self);
    if (updateMediaControls) co_await self->UpdateMediaControls();
}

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

libvlc_media_player_t* JSVLCMediaPlayer::RequirePlayer() const {
    if (!_vlcMediaPlayer) throw platform::Error(platform::ErrorKind::Unavailable, "no libvlc media player");
    return _vlcMediaPlayer.get();
}

bool JSVLCMediaPlayer::IsCurrentPlayer(std::uint64_t generation) const noexcept {
    return _vlcMediaPlayer && generation == _playerGeneration;
}

platform::Task<void> JSVLCMediaPlayer::WaitForVlcCalls() {
    co_await _vlcCallGate.WaitAsync();
    _vlcCallGate.Release();
}

void JSVLCMediaPlayer::ReleaseOffUiThread(VlcPlayer player, VlcInstance instance) {
    struct Release {
        VlcPlayer player;
        VlcInstance instance;
        std::promise<void> done;
    };
    auto job = std::make_shared<Release>(Release{std::move(player), std::move(instance), {}});
    std::erase_if(_pendingReleases, [](const std::shared_future<void>& release) {
        return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    _pendingReleases.push_back(job->done.get_future().share());
    platform::WorkerPool::Default().Post([job] {
        // libvlc's stop and release join its threads: never on the UI thread, never in a callback.
        if (job->player) {
            if (libvlc_media_player_is_playing(job->player.get())) libvlc_media_player_stop(job->player.get());
            job->player.reset();
        }
        job->instance.reset();
        job->done.set_value();
    });
}

void JSVLCMediaPlayer::LogDebugError(std::string_view operation) const {
    if (AppConfig::get_DEBUG()) Logger::LogError(TAG, "Error in " + std::string(operation), std::current_exception());
}

void JSVLCMediaPlayer::LogDebugInfo(const std::string& message) const {
    if (AppConfig::get_DEBUG()) Logger::LogInfo(TAG, message);
}

// ---- operations that run on the calling thread --------------------------------------------

void JSVLCMediaPlayer::onAppLoaded() { initializeIfNeededInternal(); }

void JSVLCMediaPlayer::setTempRecordingsPath(std::optional<std::string> path) { _tempRecordingsPath = std::move(path); }

void JSVLCMediaPlayer::setPublicRecordingsPath(std::optional<std::string> path) {
    _publicRecordingsPath = std::move(path);
}

// ---- queued operations ---------------------------------------------------------------------

void JSVLCMediaPlayer::setDisplayRect(double x, double y, double width, double height, bool isFullScreen) {
    // A failure to queue is not caught here: it reaches the caller.
    Queue([=](JSVLCMediaPlayer& self) -> platform::Task<void> {
        self.setDisplayRectWork(x, y, width, height, isFullScreen);
        return platform::CompletedTask();
    });
}

void JSVLCMediaPlayer::showPlayerBackground(bool flag) {
    try {
        Queue([flag](JSVLCMediaPlayer& self) {
            self.showPlayerBackgroundInternal(flag);
            return platform::CompletedTask();
        });
    } catch (...) {
        LogDebugError("showPlayerBackground");
    }
}

void JSVLCMediaPlayer::play(std::optional<std::string> url, std::int32_t startTime) {
    try {
        auto u = JSHelper::FixInputArgument(url);
        _playbackUrl = u;
        _playbackStartTimeSeconds = startTime;
        _isMediaLoadedFired = false;
        _isBuffering = false;
        Queue([u, startTime](JSVLCMediaPlayer& self) { return self.playWork(u, startTime); });
    } catch (...) {
        LogDebugError("play");
    }
}

void JSVLCMediaPlayer::startRecording(std::optional<std::string> recordingID) {
    try {
        auto id = JSHelper::FixInputArgument(recordingID);
        Queue([id](JSVLCMediaPlayer& self) { return self.startRecordingInternal(id); });
    } catch (...) {
        LogDebugError("startRecording");
    }
}

void JSVLCMediaPlayer::stopRecording() {
    try {
        Queue([](JSVLCMediaPlayer& self) { return self.stopRecordingInternal(true); });
    } catch (...) {
        LogDebugError("stopRecording");
    }
}

void JSVLCMediaPlayer::stop() {
    try {
        Queue([](JSVLCMediaPlayer& self) { return self.stopWork(); });
    } catch (...) {
        LogDebugError("stop");
    }
}

void JSVLCMediaPlayer::pause() {
    try {
        QueueVlcStep([](JSVLCMediaPlayer& self) { self.pauseInternal(); }, true);
    } catch (...) {
        LogDebugError("pause");
    }
}

void JSVLCMediaPlayer::resume() {
    try {
        QueueVlcStep([](JSVLCMediaPlayer& self) { self.resumeInternal(); }, true);
    } catch (...) {
        LogDebugError("resume");
    }
}

void JSVLCMediaPlayer::seek(std::int32_t timeMS) {
    try {
        _currentTimeMS = timeMS;
        QueueVlcStep([timeMS](JSVLCMediaPlayer& self) { self.seekInternal(timeMS); }, false);
    } catch (...) {
        LogDebugError("seek");
    }
}

void JSVLCMediaPlayer::switchAudioTrack(std::optional<std::string> trackID) {
    try {
        auto id = JSHelper::FixInputArgument(trackID);
        QueueVlcStep([id](JSVLCMediaPlayer& self) { self.switchAudioTrackInternal(id); }, false);
    } catch (...) {
        LogDebugError("switchAudioTrack");
    }
}

void JSVLCMediaPlayer::switchSubtitleTrack(std::optional<std::string> trackID) {
    try {
        auto id = JSHelper::FixInputArgument(trackID);
        QueueVlcStep([id](JSVLCMediaPlayer& self) { self.switchSubtitleTrackInternal(id); }, false);
    } catch (...) {
        LogDebugError("switchSubtitleTrack");
    }
}

void JSVLCMediaPlayer::refreshCastDevices() {
    try {
        Queue([](JSVLCMediaPlayer& self) {
            self.refreshCastDevicesInternal();
            return platform::CompletedTask();
        });
    } catch (...) {
        LogDebugError("refreshCastDevices");
    }
}

void JSVLCMediaPlayer::setSoundLevelRatio(float ratio) {
    try {
        QueueVlcStep([ratio](JSVLCMediaPlayer& self) { self.setSoundLevelRatioInternal(ratio); }, false);
    } catch (...) {
        LogDebugError("setSoundLevelRatio");
    }
}

void JSVLCMediaPlayer::showPlayerUI(bool flag) {
    try {
        Queue([flag](JSVLCMediaPlayer& self) {
            self.showPlayerUIInternal(flag);
            return platform::CompletedTask();
        });
    } catch (...) {
        LogDebugError("showPlayerUI");
    }
}

// ---- queries --------------------------------------------------------------------------------

std::uint32_t JSVLCMediaPlayer::getVideoWidth() { return _videoWidth; }

std::uint32_t JSVLCMediaPlayer::getVideoHeight() { return _videoHeight; }

std::int64_t JSVLCMediaPlayer::getDurationMS() { return _totalDurationMS; }

std::int64_t JSVLCMediaPlayer::getCurrentTimeMS() { return _currentTimeMS; }

std::string JSVLCMediaPlayer::getAudioTracks() { return TracksAnswer(_audioTracks, _selectedAudioTrackID); }

std::string JSVLCMediaPlayer::getVideoTracks() { return TracksAnswer(_videoTracks, std::nullopt); }

std::string JSVLCMediaPlayer::getSubtitleTracks() { return TracksAnswer(_subtitleTracks, _selectedSubtitleTrackID); }

// ---- settings, read at the moment of use ----------------------------------------------------

namespace {

std::shared_ptr<const Repository::JSAppSettings> CurrentSettings(IHostActivity* host) {
    if (!host) throw platform::Error(platform::ErrorKind::NotSupported, "the page is no IHostActivity");
    const auto webInterface = host->getWebInterface();
    return webInterface ? webInterface->getJSAppSettings() : nullptr;
}

}  // namespace

template <typename T>
T JSVLCMediaPlayer::ReadSetting(std::string_view operation, T Repository::JSAppSettings::*field, T fallback) {
    try {
        const auto settings = CurrentSettings(HostActivity());
        return settings ? (*settings).*field : fallback;
    } catch (...) {
        LogDebugError(operation);
        return fallback;
    }
}

std::optional<std::string> JSVLCMediaPlayer::getSettingsUserAgentInternal() {
    return ReadSetting<std::optional<std::string>>("getSettingsUserAgentInternal", &Repository::JSAppSettings::userAgent,
                                                   std::nullopt);
}

bool JSVLCMediaPlayer::getSettingsForceHWAccelerationInternal() {
    return ReadSetting("getSettingsForceHWAccelerationInternal", &Repository::JSAppSettings::enableHWAcc, false);
}

bool JSVLCMediaPlayer::getSettingsCastKeepConnectedInternal() {
    return ReadSetting("getSettingsCastKeepConnectedInternal", &Repository::JSAppSettings::castKeepConnected, false);
}

}  // namespace TessaryIPTV::JS
