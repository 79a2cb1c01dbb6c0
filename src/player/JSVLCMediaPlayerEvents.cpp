// libvlc's media player events, their work on the UI thread and the script callbacks.

#include <cmath>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/JsString.h"
#include "player/JSVLCMediaPlayer.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS {

using Common::LogFailure;
using Common::LogWhen;

namespace {

// Subscribed and removed in this order.
const std::vector<libvlc_event_type_t> kPlayerEvents = {
    libvlc_MediaPlayerMediaChanged,   libvlc_MediaPlayerOpening,         libvlc_MediaPlayerBuffering,
    libvlc_MediaPlayerPlaying,        libvlc_MediaPlayerVout,            libvlc_MediaPlayerPaused,
    libvlc_MediaPlayerStopped,        libvlc_MediaPlayerEndReached,      libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerTimeChanged,    libvlc_MediaPlayerPositionChanged, libvlc_MediaPlayerSeekableChanged,
    libvlc_MediaPlayerPausableChanged, libvlc_MediaPlayerESAdded,        libvlc_MediaPlayerESDeleted,
    libvlc_MediaPlayerESSelected,
};

constexpr std::string_view kGateway = "PlayerGateway.";
// The script function invoked is eval, and the whole call text is its single argument.
constexpr const char* kEvalFunction = "eval";
constexpr const char* kCastError = "Cast Error";
constexpr const char* kNotFound = "Not Found";
// The script invocation fails under its own name.
constexpr std::string_view kInvokeScriptFailure = "Error in InvokeScriptAsync";

// For example, onPlaying with index 2 gives PlayerGateway.onPlaying(2); as the text to run.
std::string Call(std::string_view function, std::int32_t index) {
    return std::string(kGateway) + std::string(function) + "(" + std::to_string(index) + ");";
}

// For example, onTimeChange with index 0 and value 1500 gives PlayerGateway.onTimeChange(0,1500);
// with no space after the comma.
std::string Call(std::string_view function, std::int32_t index, std::int64_t value) {
    return std::string(kGateway) + std::string(function) + "(" + std::to_string(index) + "," + std::to_string(value) +
           ");";
}

// The reason goes into a quoted script string, so it is escaped to keep quotes and backslashes
// from ending or altering it. Index 1 with Not Found gives PlayerGateway.onError(1,"Not Found");
// as the text.
std::string ErrorCall(std::int32_t index, std::string_view reason) {
    return std::string(kGateway) + "onError(" + std::to_string(index) + ",\"" + platform::JsEscape(reason) + "\");";
}

std::string TrackTypeName(std::int32_t type) {
    switch (type) {
        case libvlc_track_audio: return "Audio";
        case libvlc_track_video: return "Video";
        case libvlc_track_text: return "Text";
        default: return "Unknown";
    }
}

}  // namespace

// ---- subscription ---------------------------------------------------------------------------

void JSVLCMediaPlayer::registerPlayerEvents() {
    if (!_session.Player()) return;
    // Holds what the handler needs on libvlc's thread. The generation is fixed at subscription and
    // marks the media player the events belong to, while the request counter is passed by address
    // so that each event reads its current value.
    auto target = std::make_shared<const VlcEventTarget>(
        VlcEventTarget{&Dispatcher(), weak_from_this(), _session.Generation(), &_requestCount});
    _session.Subscribe(kPlayerEvents, &OnVlcEvent, std::move(target));
}

void JSVLCMediaPlayer::unrgisterPlayerEvents() {
    if (!_session.Player()) return;
    _session.Unsubscribe();
}

// Runs on a libvlc thread. The event is valid only during this call, so the needed fields are
// copied into values, and no libvlc function is called from here because calling back into libvlc
// from a handler can deadlock.
void JSVLCMediaPlayer::OnVlcEvent(const libvlc_event_t* event, void* data) {
    const auto* target = static_cast<const VlcEventTarget*>(data);
    VlcEventValues values;
    values.type = event->type;
    // Taken when the event arrives, not when its work runs. If a new play raises the counter from
    // 3 to 4 in between, the work still carries 3 and onMetadataReady can tell that it is late.
    values.request = target->requests->load();
    switch (event->type) {
        case libvlc_MediaPlayerBuffering: values.cache = event->u.media_player_buffering.new_cache; break;
        case libvlc_MediaPlayerTimeChanged: values.time = event->u.media_player_time_changed.new_time; break;
        case libvlc_MediaPlayerVout: values.count = event->u.media_player_vout.new_count; break;
        case libvlc_MediaPlayerSeekableChanged: values.flag = event->u.media_player_seekable_changed.new_seekable; break;
        case libvlc_MediaPlayerPausableChanged: values.flag = event->u.media_player_pausable_changed.new_pausable; break;
        case libvlc_MediaPlayerESAdded:
        case libvlc_MediaPlayerESDeleted:
        case libvlc_MediaPlayerESSelected:
            // The three elementary stream events share this union member.
            values.trackType = event->u.media_player_es_changed.i_type;
            values.trackId = event->u.media_player_es_changed.i_id;
            break;
        default: break;
    }
    // The weak pointer is locked on the dispatcher, so an event still queued when the player is
    // destroyed does nothing.
    target->dispatcher->Post([player = target->player, generation = target->generation, values] {
        if (const auto self = player.lock()) self->RunEventWork(generation, values);
    });
}

// Work posted for a media player that has since been released or replaced is dropped.
void JSVLCMediaPlayer::RunEventWork(std::uint64_t generation, const VlcEventValues& values) {
    if (!IsCurrentPlayer(generation)) return;
    // Stays empty for events that are just logged or ignored, and the test at the end then starts
    // no task.
    Work work;
    switch (values.type) {
        case libvlc_MediaPlayerMediaChanged: LogDebugInfo("MediaChanged"); break;
        case libvlc_MediaPlayerOpening: LogDebugInfo("Opening"); break;
        case libvlc_MediaPlayerBuffering:
            // The lambda is not a coroutine itself: it passes its captures by value to one, whose
            // frame keeps them while it is suspended. Passing references to the captures would tie
            // the task to the life of the lambda.
            work = [cache = values.cache](JSVLCMediaPlayer& self) { return self._vlcMediaPlayer_Buffering(cache); };
            break;
        case libvlc_MediaPlayerPlaying:
            work = [generation, request = values.request](JSVLCMediaPlayer& self) {
                return self._vlcMediaPlayer_Playing(generation, request);
            };
            break;
        case libvlc_MediaPlayerVout:
            work = [generation, request = values.request, count = values.count](JSVLCMediaPlayer& self) {
                return self._vlcMediaPlayer_Vout(generation, request, count);
            };
            break;
        case libvlc_MediaPlayerPaused: LogDebugInfo("Paused"); break;
        case libvlc_MediaPlayerStopped: LogDebugInfo("Stopped"); break;
        case libvlc_MediaPlayerEndReached:
            work = [](JSVLCMediaPlayer& self) { return self._vlcMediaPlayer_EndReached(); };
            break;
        case libvlc_MediaPlayerEncounteredError:
            work = [](JSVLCMediaPlayer& self) { return self._vlcMediaPlayer_EncounteredError(); };
            break;
        case libvlc_MediaPlayerTimeChanged:
            work = [generation, time = values.time](JSVLCMediaPlayer& self) {
                return self._vlcMediaPlayer_TimeChanged(generation, time);
            };
            break;
        // Ignored, as progress is reported to the script from TimeChanged.
        case libvlc_MediaPlayerPositionChanged: break;
        case libvlc_MediaPlayerSeekableChanged:
        case libvlc_MediaPlayerPausableChanged:
        case libvlc_MediaPlayerESAdded:
        case libvlc_MediaPlayerESDeleted:
            // The log line is built now from the values, so the task needs just a finished text.
            work = [line = MetadataEventLine(values)](JSVLCMediaPlayer& self) {
                return self._vlcMediaPlayer_MetadataEvent(line);
            };
            break;
        // Runs directly, since it logs and has nothing to wait for.
        case libvlc_MediaPlayerESSelected: _vlcMediaPlayer_ESSelected(values.trackType, values.trackId); break;
        default: break;
    }
    // The shared pointer keeps the player alive while the task is suspended, so the work can use
    // its members after each co_await.
    if (work) (void)KeepAlive(shared_from_this(), std::move(work));
}

// ---- work items -----------------------------------------------------------------------------

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_Buffering(float cache) {
    // Rounded down, so 99.7 is reported as 99 and the script sees 100 when libvlc reports a full
    // cache.
    const auto percent = static_cast<std::int32_t>(std::floor(cache));
    // Remembered until the next TimeChanged, which takes moving time as the sign that playback has
    // resumed.
    _isBuffering = true;
    co_await executeJSFunctionInternal(Call("onBuffering", _playerIndex, percent));
}

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_Playing(std::uint64_t generation, std::uint64_t request) {
    LogDebugInfo("Playing");
    (void)co_await onMetadataReady(request);
    // Sent after the metadata step whatever its result was; _vlcMediaPlayer_Vout sends it when the
    // metadata was ready.
    co_await executeJSFunctionInternal(Call("onPlaying", _playerIndex));
    // The media player may have been replaced while the script ran, and reading the video size
    // from another one would mix up two plays.
    if (!IsCurrentPlayer(generation)) co_return;
    (void)co_await tryReadVideoSize();
    co_await _session.PassGate();
    // Passing the gate can suspend as well, so the generation is tested again right before the
    // session's player is used.
    if (!IsCurrentPlayer(generation)) co_return;
    // A stop requested while the media was still opening takes effect here, once playback has
    // begun, by pausing.
    if (_stopRequested) libvlc_media_player_pause(_session.Player());
}

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_Vout(std::uint64_t generation, std::uint64_t request,
                                                           std::int32_t count) {
    LogDebugInfo("Vout " + std::to_string(count));
    // A count of zero means that no video output is left, so there is no picture to report or
    // measure.
    if (count <= 0) co_return;
    // GCC 12 mishandles a co_await inside an if condition: the result is taken first.
    const bool ready = co_await onMetadataReady(request);
    // Playing may have reported this already, so the script can get onPlaying more than once for
    // one play.
    if (ready) co_await executeJSFunctionInternal(Call("onPlaying", _playerIndex));
    if (!IsCurrentPlayer(generation)) co_return;
    (void)co_await tryReadVideoSize();
    co_await _session.PassGate();
    if (!IsCurrentPlayer(generation)) co_return;
    if (_stopRequested) libvlc_media_player_pause(_session.Player());
}

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_EndReached() {
    LogDebugInfo("EndReached");
    co_await executeJSFunctionInternal(Call("onEnded", _playerIndex));
}

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_EncounteredError() {
    // An active device name is the sole thing that selects the cast message; the event itself
    // carries no reason.
    const char* reason = Common::IsBlank(_activeCastDeviceName) ? kNotFound : kCastError;
    co_await executeJSFunctionInternal(ErrorCall(_playerIndex, reason));
}

platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_TimeChanged(std::uint64_t generation, std::int64_t time) {
    // Stored before the first suspension, so the member holds the new time while the script call
    // is still pending.
    _currentTimeMS = time;
    co_await executeJSFunctionInternal(Call("onTimeChange", _playerIndex, _currentTimeMS));
    if (_isBuffering) {
        // Cleared before the script call, so that a Buffering event arriving during it sets the
        // flag again and is not lost. After Buffering at 40, a time of 5200 sends onTimeChange and
        // then onPlaying; the next time change sends onTimeChange alone.
        _isBuffering = false;
        co_await executeJSFunctionInternal(Call("onPlaying", _playerIndex));
    }
    if (!IsCurrentPlayer(generation)) co_return;
    (void)co_await tryReadVideoSize();
}

// SeekableChanged, PausableChanged, ESAdded and ESDeleted.
platform::Task<void> JSVLCMediaPlayer::_vlcMediaPlayer_MetadataEvent(std::string debugLine) {
    LogDebugInfo(debugLine);
    (void)co_await onMetadataChanged();
}

std::string JSVLCMediaPlayer::MetadataEventLine(const VlcEventValues& values) {
    switch (values.type) {
        case libvlc_MediaPlayerSeekableChanged: return "SeekableChanged " + std::to_string(values.flag);
        case libvlc_MediaPlayerPausableChanged: return "PausableChanged " + std::to_string(values.flag);
        case libvlc_MediaPlayerESAdded:
            return "ESAdded Type=" + TrackTypeName(values.trackType) + " ID=" + std::to_string(values.trackId);
        // Stands for ESDeleted, because RunEventWork passes just the four metadata events to this
        // function.
        default: return "ESDeleted Type=" + TrackTypeName(values.trackType) + " ID=" + std::to_string(values.trackId);
    }
}

void JSVLCMediaPlayer::_vlcMediaPlayer_ESSelected(std::int32_t trackType, std::int32_t trackId) {
    // The range test relies on libvlc numbering audio, video and text as 0, 1 and 2, so the
    // unknown type, -1, is left out of the log.
    if (trackType < libvlc_track_audio || trackType > libvlc_track_text) return;
    LogDebugInfo("ESSelected " + TrackTypeName(trackType) + " TrackID=" + std::to_string(trackId));
}

// ---- metadata decisions ---------------------------------------------------------------------

// Each of the three passes the gate right before its libvlc calls (see VlcSession.h).
platform::Task<bool> JSVLCMediaPlayer::onMetadataReady(std::uint64_t request) {
    co_await _session.PassGate();
    // With no metadata collected, subtitles, scale and the fired flag stay untouched, so a later
    // event can try again.
    if (!collectMetadata()) co_return false;
    switchSubtitleTrackInternal(std::nullopt);
    setPlayerScaleInternal();
    // Playing and Vout both come through here, and the flag keeps the later one from repeating the
    // callback. Work with request 3 that ends when the counter is at 4 leaves the flag unset, so
    // request 4 still sends its own.
    if (!_isMediaLoadedFired) {
        co_await executeJSFunctionInternal(Call("onMetadataReady", _playerIndex));
        // Work of an earlier play (or one a stop has overtaken) leaves the gate to the current one.
        if (request == _requestCount) _isMediaLoadedFired = true;
    }
    // Means that the metadata was collected, also when the callback had been sent earlier.
    co_return true;
}

platform::Task<bool> JSVLCMediaPlayer::onMetadataChanged() {
    co_await _session.PassGate();
    if (!collectMetadata()) co_return false;
    // Sent for every change that yields metadata: _isMediaLoadedFired is neither tested nor set
    // here.
    co_await executeJSFunctionInternal(Call("onMetadataReady", _playerIndex));
    co_return true;
}

platform::Task<bool> JSVLCMediaPlayer::tryReadVideoSize() {
    // A zero in either dimension counts as unknown, so 1920 by 0 is read again. The test comes
    // before the gate, which makes the call cheap on each time change once the size is known.
    if (_videoWidth != 0 && _videoHeight != 0) co_return false;
    co_await _session.PassGate();
    // The second reader runs only if the video track gave no size.
    const bool found = readVideoSizeUsingVideoTrack() || readVideoSizeUsingSize();
    if (!found) co_return false;
    // The script was possibly told of the metadata before the size was known, so it is told again.
    co_await executeJSFunctionInternal(Call("onMetadataReady", _playerIndex));
    co_return true;
}

// Takes the text by value, so the coroutine owns it across the suspension. Failures are logged and
// not passed on, so a caller continues after its co_await even when the script call did not
// succeed.
platform::Task<void> JSVLCMediaPlayer::executeJSFunctionInternal(std::string jsCall) {
    try {
        try {
            // Caught by the inner handler, so a missing web view is logged under the same name as
            // a failed invocation.
            if (!_webView) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no web view");
            std::vector<std::string> arguments;
            arguments.push_back(std::move(jsCall));
            std::string function = kEvalFunction;
            (void)co_await _webView->InvokeScriptAsync(std::move(function), std::move(arguments));
        } catch (...) {
            LogFailure(TAG, kInvokeScriptFailure, LogWhen::Debug);
        }
    } catch (...) {
        // Reached when the inner handler itself throws, for instance while logging.
        LogFailure(TAG, "Error in executeJSFunctionInternal", LogWhen::Debug);
    }
}

}  // namespace TessaryIPTV::JS
