#include "player/VideoTrackSize.h"

#include <gtest/gtest.h>

namespace {

using TessaryIPTV::JS::StoreTrackSize;
using TessaryIPTV::JS::VideoTrackSize;

// What the size read by track stores and whether it counts as found; a found size ends the
// re-reading on every time event, so a half-known one must not count.
TEST(VideoTrackSize, StoredWhenEitherSideIsKnownFoundOnlyWithBoth) {
    struct Case {
        VideoTrackSize track;
        std::uint32_t width, height;  // stored, starting from 1 x 1
        bool found;
    };
    const Case cases[] = {
        {{160, 120}, 160, 120, true},
        {{720, 0}, 720, 0, false},
        {{0, 576}, 0, 576, false},
        {{0, 0}, 1, 1, false},
    };
    for (const auto& c : cases) {
        std::uint32_t width = 1, height = 1;
        EXPECT_EQ(StoreTrackSize(c.track, width, height), c.found) << c.track.width << "x" << c.track.height;
        EXPECT_EQ(width, c.width) << c.track.width << "x" << c.track.height;
        EXPECT_EQ(height, c.height) << c.track.width << "x" << c.track.height;
    }
}

}  // namespace
