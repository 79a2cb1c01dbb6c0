#include "platform/ui/HeadlessVideoView.h"

namespace platform {

namespace {
constexpr const char* kDummyVideoOutput = "--vout=dummy";
// The title would be drawn by a video output that is not there.
constexpr const char* kNoTitle = "--no-video-title-show";
}  // namespace

std::vector<std::string> HeadlessVideoView::InstanceOptions() const { return {kDummyVideoOutput, kNoTitle}; }

void HeadlessVideoView::Attach(libvlc_media_player_t*) {}

void HeadlessVideoView::Detach(libvlc_media_player_t*) {}

}  // namespace platform
