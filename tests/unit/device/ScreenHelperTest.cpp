/*
 * Drives the static screen functions through a fake view and a fake display that exist as long as
 * their scope objects do. Sizes are derived from the view's visible bounds, and full-screen
 * requests are passed on to the view and answered with whether the mode changed. Without a view on
 * the calling thread, or when the view fails, the functions answer zero sizes and false instead of
 * throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "services/device/ScreenHelper.h"
#include "support/FakeDisplayInformation.h"
#include "support/FakeView.h"
#include "support/LogCapture.h"

using TessaryIPTV::JS::Common::ScreenHelper;

namespace {

void ExpectSize(const platform::Size& size, double width, double height) {
    EXPECT_DOUBLE_EQ(size.Width, width);
    EXPECT_DOUBLE_EQ(size.Height, height);
}

}  // namespace

TEST(ScreenHelper, WithoutAViewEverythingIsZeroAndFalse) {
    const auto bounds = ScreenHelper::GetScreenBounds();
    EXPECT_EQ(bounds.X, 0);
    EXPECT_EQ(bounds.Y, 0);
    ExpectSize(ScreenHelper::GetScreenSize(), 0, 0);
    ExpectSize(ScreenHelper::GetFullScreenSize(), 0, 0);
    ExpectSize(ScreenHelper::GetPhysicalScreenSize(), 0, 0);
    EXPECT_FALSE(ScreenHelper::IsFullScreenMode());
    EXPECT_FALSE(ScreenHelper::SetFullScreenMode(true));
    EXPECT_FALSE(ScreenHelper::SetFullScreenMode(false));
    // The best fit works on a width of 0.
    EXPECT_DOUBLE_EQ(ScreenHelper::GetBestFitWidthSize(500, 800, false), 500);
    // Restricting caps the result at the available width, which is 0 here, so even the minimum of
    // 500 gives way. Unrestricted, the minimum wins over the missing width.
    EXPECT_DOUBLE_EQ(ScreenHelper::GetBestFitWidthSize(500, 800, true), 0);
    ExpectSize(ScreenHelper::GetBestFitSize(320, 640, 240, 480), 320, 240);
}

TEST(ScreenHelper, SizesFromTheVisibleBounds) {
    tests::FakeViewScope scope;
    scope.view->bounds = {48, 27, 1824, 1026};
    ExpectSize(ScreenHelper::GetScreenSize(), 1824, 1026);
    // The margin at the left and top is counted on both sides: 1824 + 2 * 48 = 1920 and 1026 + 2 *
    // 27 = 1080.
    ExpectSize(ScreenHelper::GetFullScreenSize(), 1920, 1080);
    // A view without display information has no physical size.
    ExpectSize(ScreenHelper::GetPhysicalScreenSize(), 0, 0);

    scope.view->bounds = {0, 0, 1280, 720};
    // Physical size is the visible size times the display's scale: 1280 * 1.5 = 1920 and 720 * 1.5
    // = 1080.
    tests::FakeDisplayScope display(1.5);
    ExpectSize(ScreenHelper::GetPhysicalScreenSize(), 1920, 1080);
}

TEST(ScreenHelper, TheViewBelongsToItsThread) {
    tests::FakeViewScope scope;
    scope.view->bounds = {0, 0, 800, 600};
    // Starts at 1 by 1 so that the zeros checked below can come only from the other thread's call.
    // The join makes its write visible before the value is read.
    platform::Size elsewhere{1, 1};
    std::thread([&] { elsewhere = ScreenHelper::GetScreenSize(); }).join();
    ExpectSize(elsewhere, 0, 0);
    ExpectSize(ScreenHelper::GetScreenSize(), 800, 600);
}

TEST(ScreenHelper, BestFitOfOneDimension) {
    struct Case {
        double minimum, maximum;
        bool restrict;
        double expected;
    };
    // The width of 1000 is clamped to the range: 500..800 gives 800, 500..1200 gives 1000, and
    // 1200..1600 gives 1200, wider than the view. With restrict set, that last result is cut back
    // to 1000.
    const Case cases[] = {
        {500, 800, false, 800},    {500, 1200, false, 1000}, {1200, 1600, false, 1200}, {1200, 1600, true, 1000},
        {1000, 1600, false, 1000}, {1000, 1600, true, 1000}, {500, 1000, false, 1000},
    };
    tests::FakeViewScope scope;
    scope.view->bounds = {0, 0, 1000, 400};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ScreenHelper::GetBestFitWidthSize(c.minimum, c.maximum, c.restrict), c.expected)
            << c.minimum << ".." << c.maximum << (c.restrict ? " restricted" : "");
    }
    EXPECT_DOUBLE_EQ(ScreenHelper::GetBestFitHeightSize(100, 300, false), 300);
    EXPECT_DOUBLE_EQ(ScreenHelper::GetBestFitHeightSize(500, 600, true), 400);
    // Both rules, neither restricted.
    ExpectSize(ScreenHelper::GetBestFitSize(1200, 1600, 100, 300), 1200, 300);
}

TEST(ScreenHelper, SetFullScreenMode) {
    struct Case {
        bool fullScreen, toFullScreen, enterAnswer;
        bool expected, fullScreenAfter;
        int enterCalls, exitCalls;
    };
    const Case cases[] = {
        {true, true, true, false, true, 0, 0},     // already full screen: nothing changes
        {false, true, true, true, true, 1, 0},     // entered
        {false, true, false, false, false, 1, 0},  // the view refused
        {true, false, true, true, false, 0, 1},    // left
        {false, false, true, false, false, 0, 0},  // not in full screen
    };
    for (const auto& c : cases) {
        // A scope per row gives the view call counts that start at zero; the expected counts are
        // those of a single request.
        tests::FakeViewScope scope;
        scope.view->fullScreen = c.fullScreen;
        scope.view->enterAnswer = c.enterAnswer;
        // The answer tells whether this call changed the mode, not which mode is on: asking for
        // full screen while already in it answers false and leaves the view uncalled.
        EXPECT_EQ(ScreenHelper::SetFullScreenMode(c.toFullScreen), c.expected);
        EXPECT_EQ(ScreenHelper::IsFullScreenMode(), c.fullScreenAfter);
        EXPECT_EQ(scope.view->enterCalls, c.enterCalls);
        EXPECT_EQ(scope.view->exitCalls, c.exitCalls);
    }
}

TEST(ScreenHelper, FullScreenFailuresAnswerFalseAndAreLogged) {
    tests::LogCapture log;
    tests::FakeViewScope scope;
    scope.view->fail = true;
    EXPECT_FALSE(ScreenHelper::IsFullScreenMode());
    EXPECT_FALSE(ScreenHelper::SetFullScreenMode(false));
    // The whole list is compared, so a failing SetFullScreenMode must log once and under its own
    // name, with no further entry from asking for the current mode.
    const std::vector<std::string> expected = {"Error in IsFullScreenMode Ex: view gone",
                                               "Error in SetFullScreenMode Ex: view gone"};
    EXPECT_EQ(log.Texts(), expected);
}
