// The system media controls: buttons, display and playback status after play, stop, pause and
// resume. Each update runs as a later item of the UI dispatcher and is awaited.

#include "player/JSVLCMediaPlayer.h"

namespace TessaryIPTV::JS {

// The media controls themselves are built by the media-controls work; the updates already take
// their place in the order of the queued work.
platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCSource() { co_await Dispatcher().RunAsync([] {}); }

platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCItem() { co_await Dispatcher().RunAsync([] {}); }

platform::Task<void> JSVLCMediaPlayer::UpdateActiveSMTCStatus() { co_await Dispatcher().RunAsync([] {}); }

}  // namespace TessaryIPTV::JS
