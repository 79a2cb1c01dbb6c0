// Recording the playing stream to a transport-stream file: playback restarts at the current
// position with a file output beside the display, and restarts once more without it to end the
// recording.

#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/async/Delay.h"
#include "platform/async/WorkerPool.h"
#include "platform/core/SafeJoin.h"
#include "platform/storage/AccessPolicy.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/RecordingName.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::LogWhen;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFutureTokenPrefix = "FUTURE:";
// Lets the script take in the start second before the stream stops.
constexpr std::chrono::milliseconds kWaitBeforeRestart{300};
constexpr std::int64_t kMillisecondsPerSecond = 1000;

std::string StartSecondsCall(std::int32_t playerIndex, std::int32_t seconds) {
    return "PlayerGateway.onSetStartSeconds(" + std::to_string(playerIndex) + "," + std::to_string(seconds) + ");";
}

// The file a recording named name writes in folder: none unless the folder is one the app may
// reach and the whole path can stand in the stream-output chain. Resolves links and may read the
// grants, so it runs on the worker pool.
std::optional<std::string> RecordingTarget(const std::string& folder, const std::string& name) {
    return Guarded(JSVLCMediaPlayer::TAG, "Error in startRecordingInternal", [&]() -> std::optional<std::string> {
        const fs::path resolved = fs::canonical(folder);
        if (!fs::is_directory(resolved) || !platform::AccessPolicy::IsReachable(resolved)) return std::nullopt;
        std::string target = platform::SafeJoinName(resolved, name).string();
        if (!RecordingName::ChainCarries(target)) return std::nullopt;
        return target;
    }, std::nullopt, LogWhen::Debug);
}

}  // namespace

platform::Task<void> JSVLCMediaPlayer::startRecordingInternal(std::optional<std::string> recordingID) {
    if (!_session.Player() || Common::IsBlank(_tempRecordingsPath)) co_return;
    const std::string name = RecordingName::FileName(platform::DateTime::Now(), recordingID);
    const std::function<std::optional<std::string>()> find = [folder = *_tempRecordingsPath, name] {
        return RecordingTarget(folder, name);
    };
    auto lookup = platform::RunOnWorkerPool(find);
    const std::optional<std::string> target = co_await lookup;
    if (!target) co_return;
    co_await RestartForRecording(target);
}

platform::Task<void> JSVLCMediaPlayer::stopRecordingInternal(bool replay) {
    // Every stop calls this with false: a recording output stays as it is.
    if (!replay || !_session.Player()) co_return;
    co_await RestartForRecording(std::nullopt);
}

platform::Task<void> JSVLCMediaPlayer::RestartForRecording(std::optional<std::string> recordingPath) {
    co_await _session.PassGate();
    libvlc_media_player_t* player = _session.Player();
    if (!player) co_return;
    const std::uint64_t generation = _session.Generation();
    const auto seconds = libvlc_media_player_is_seekable(player)
                             ? static_cast<std::int32_t>(_currentTimeMS / kMillisecondsPerSecond)
                             : _playbackStartTimeSeconds;
    const std::uint64_t mark = MarkRestart();

    co_await executeJSFunctionInternal(StartSecondsCall(_playerIndex, seconds));
    co_await platform::Delay(kWaitBeforeRestart);
    // A release, a stop or a play meanwhile wins over the restart. A recording being ended that a
    // stop overtook still ends: libvlc's stop closes the file, so the mover can take it (a stop
    // alone only pauses, and the file would stay open until the next play).
    if (!_session.IsCurrent(generation)) co_return;
    const auto nothingBefore = [](libvlc_media_player_t*) {};
    if (MarkRestart() != mark) {
        if (!recordingPath && _stopRequested) co_await _session.StopOffUiThread(nothingBefore);
        co_return;
    }
    co_await _session.StopOffUiThread(nothingBefore);
    if (!_session.IsCurrent(generation)) co_return;

    // The text as play gave it; a remembered-file token is looked up again, as play does.
    std::optional<std::string> url = _playbackUrl;
    if (url && Common::TrimWhiteSpace(*url).starts_with(kFutureTokenPrefix))
        url = co_await getFilePathFromFutureGUID(url);
    co_await playInternal(url, seconds, recordingPath, true);
}

std::uint64_t JSVLCMediaPlayer::MarkRestart() const { return _requestCount.load(); }

}  // namespace TessaryIPTV::JS
