// Where a frame is drawn in its view: filling it when libvlc has forced the aspect, else at the
// picture's own aspect, centred.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/linux/ui/video/VideoPictureGeometry.h"

using platform::ElementRect;
using platform::linux_backend::DisplayAspect;
using platform::linux_backend::PictureRect;

namespace {

// An empty aspect stands for the forced case, where the picture takes the whole view.
struct PictureCase {
    const char* label;
    double viewWidth;
    double viewHeight;
    std::optional<double> aspect;
    ElementRect expected;
};

}  // namespace

TEST(VideoPictureGeometry, PictureRectFillsOrCentresByAspect) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // At 16:9 a view 800 wide needs a height of 450, and half of the remaining 150 puts y at 75.
    // At 4:3 a height of 1080 needs a width of 1440, which leaves 240 on each side. The offset is
    // not rounded: (301 - 100) / 2 stays 100.5. An aspect that is zero, NaN or infinite cannot
    // size a picture and is treated like a forced one.
    const PictureCase cases[] = {
        {"forced aspect fills the view", 800, 600, std::nullopt, {0, 0, 800, 600}},
        {"same aspect fills the view", 1920, 1080, 16.0 / 9, {0, 0, 1920, 1080}},
        {"wide picture in a 4:3 view: bars above and below", 800, 600, 16.0 / 9, {0, 75, 800, 450}},
        {"4:3 picture in a wide view: bars left and right", 1920, 1080, 4.0 / 3, {240, 0, 1440, 1080}},
        {"square picture in a tall view", 100, 300, 1.0, {0, 100, 100, 100}},
        {"fractional sizes stay exact", 301, 100, 1.0, {100.5, 0, 100, 100}},
        {"empty view", 0, 600, 16.0 / 9, {0, 0, 0, 0}},
        {"negative view", -20, 20, 1.0, {0, 0, 0, 0}},
        {"zero aspect fills", 640, 480, 0.0, {0, 0, 640, 480}},
        {"NaN aspect fills", 640, 480, nan, {0, 0, 640, 480}},
        {"infinite aspect fills", 640, 480, inf, {0, 0, 640, 480}},
    };
    for (const auto& c : cases) {
        const ElementRect got = PictureRect(c.viewWidth, c.viewHeight, c.aspect);
        EXPECT_DOUBLE_EQ(got.x, c.expected.x) << c.label;
        EXPECT_DOUBLE_EQ(got.y, c.expected.y) << c.label;
        EXPECT_DOUBLE_EQ(got.width, c.expected.width) << c.label;
        EXPECT_DOUBLE_EQ(got.height, c.expected.height) << c.label;
    }
}

TEST(VideoPictureGeometry, DisplayAspectAppliesTheSampleAspect) {
    // The aspect is width * sarNum / (height * sarDen): 720 * 64 / (576 * 45) is 46080 / 25920, or
    // 16:9. A zero in the sample aspect makes it 1:1, while a zero width or height gives no aspect
    // at all.
    struct Case {
        const char* label;
        unsigned width, height, sarNum, sarDen;
        std::optional<double> expected;
    } const cases[] = {
        {"square pixels", 1920, 1080, 1, 1, 16.0 / 9},
        {"anamorphic PAL 16:9", 720, 576, 64, 45, 16.0 / 9},
        {"PAL 4:3", 720, 576, 16, 15, 4.0 / 3},
        {"unknown sample aspect counts as square", 640, 480, 0, 0, 4.0 / 3},
        {"half-known sample aspect counts as square", 640, 480, 3, 0, 4.0 / 3},
        {"no width", 0, 480, 1, 1, std::nullopt},
        {"no height", 640, 0, 1, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = DisplayAspect(c.width, c.height, c.sarNum, c.sarDen);
        // Stops on a mismatch, so that the comparison below never reads an empty expected value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.label;
        // A small tolerance, since the same ratio reached through different operations can differ
        // in its last bits.
        if (got) { EXPECT_NEAR(*got, *c.expected, 1e-12) << c.label; }
    }
}
