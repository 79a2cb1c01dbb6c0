#pragma once
// The video size read from a media's first video track, and the rule by which the size
// readers take it.

#include <cstdint>

namespace TessaryIPTV::JS {

// The per-track video data the size reader uses; all zero when there is no video track.
struct VideoTrackSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A track with either side known is stored as it is (720 x 0 included: the getters answer what
// the track says), but counts as found only with both sides: a half-known size is read again
// by the next size reading instead of being reported as ready.
inline bool StoreTrackSize(const VideoTrackSize& track, std::uint32_t& width, std::uint32_t& height) noexcept {
    if (track.width == 0 && track.height == 0) return false;
    width = track.width;
    height = track.height;
    return track.width != 0 && track.height != 0;
}

}  // namespace TessaryIPTV::JS
