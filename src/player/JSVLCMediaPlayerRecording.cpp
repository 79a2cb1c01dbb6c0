// Recording the playing stream to a transport-stream file.

#include "player/JSVLCMediaPlayer.h"

namespace TessaryIPTV::JS {

platform::Task<void> JSVLCMediaPlayer::startRecordingInternal(std::optional<std::string>) {
    // The restart with the file output is built by the recording work.
    co_return;
}

platform::Task<void> JSVLCMediaPlayer::stopRecordingInternal(bool replay) {
    // Every stop calls this with false: a recording output stays as it is.
    if (!replay) co_return;
    // The restart without the file output is built by the recording work.
    co_return;
}

}  // namespace TessaryIPTV::JS
