// Where the video view and its overlay go for the script's rectangles: the conversion to page
// units by the screen facts of the device, and the states that decide what is placed.

#include <ostream>
#include <stdexcept>

#include "PlayerIntegration.h"
#include "player/RecordingsMover.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeDisplayInformation.h"
#include "support/FakeView.h"
#include "support/LogCapture.h"

namespace platform {
inline void PrintTo(const ElementRect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
}  // namespace platform

namespace tests {
namespace {

using Access = PlayerTestAccess;
using platform::ElementRect;

constexpr ElementRect kParked{-2800, 0, 20, 20};
constexpr const char* kUntouched = "1:7";

// The state the player is in when the rectangle arrives.
enum class State {
    Shown,      // playing, view on screen
    UiHidden,   // playing, view collapsed by showPlayerUI(false)
    Hidden,     // stopped: the view parked and not meant to be seen
    Casting,    // playing to a cast device
};

// The screen facts the device answers.
struct Screen {
    const char* family;
    float viewWidth, viewHeight;  // the view's visible bounds, at (0, 0)
    double scale;                 // physical pixels per view pixel
};

constexpr Screen kDesktop{"Windows.Desktop", 1280, 720, 1.5};  // physical 1920 x 1080: factor 2/3
constexpr Screen kConsole{"Windows.Xbox", 960, 540, 1.0};      // console screen 1920 x 1080: factor 1/2
constexpr Screen kNoScreen{"Windows.Desktop", 0, 0, 1.0};       // 0 x 0: no factor

// A view whose bounds cannot be read, as when the window is going away.
class UnreadableView final : public FakeApplicationView {
public:
    platform::Rect VisibleBounds() const override { throw std::runtime_error("no window"); }
};

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TessaryIPTV::JS::RecordingsMover::SetForTests([] {});
        h.page.actualSize = {1000, 500};
        Play();
    }
    void TearDown() override { TessaryIPTV::JS::RecordingsMover::SetForTests(nullptr); }

    void Play() {
        h.web->Clear();
        h.player->play(Clip("video-2audio.ts"), 0);
        ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
        h.Drain();
    }

    void Enter(State state) {
        if (state == State::Hidden) {
            h.player->stop();
            h.Drain();
            return;
        }
        if (!Access::IsPlayerViewShown(*h.player)) Play();
        Access::SetActiveCastDeviceName(*h.player, state == State::Casting ? std::optional<std::string>("Living room")
                                                                          : std::nullopt);
        h.player->showPlayerUI(state != State::UiHidden);
        h.Drain();
    }

    // setDisplayRect with these screen facts in place, run to its end.
    void SetDisplayRect(const Screen& screen, const ElementRect& rect, bool fullScreen) {
        DeviceFacilitiesOverride device(screen.family);
        FakeViewScope view;
        view.view->bounds = {0, 0, screen.viewWidth, screen.viewHeight};
        FakeDisplayScope display(screen.scale);
        h.player->setDisplayRect(rect.x, rect.y, rect.width, rect.height, fullScreen);
        h.Drain();
    }

    std::string Aspect() {
        return TessaryIPTV::JS::TakeVlcString(libvlc_video_get_aspect_ratio(Access::MediaPlayer(*h.player)));
    }

    PlayerHarness h;
};

TEST_F(PlacementTest, RectanglesGoToTheirPlaceInPageUnits) {
    struct Case {
        const char* label;
        State state;
        Screen screen;
        ElementRect rect;
        bool fullScreen;
        ElementRect view;
        bool viewVisible;
        ElementRect overlay;
        const char* aspect;  // what the picture is forced to; "" for its own
    };
    const Case cases[] = {
        {"desktop", State::Shown, kDesktop, {300, 150, 960, 540}, false, {200, 100, 640, 360}, true,
         {200, 100, 640, 360}, "178:100"},
        {"desktop, full screen", State::Shown, kDesktop, {0, 0, 1920, 1080}, true, {0, 0, 1280, 720}, true,
         {0, 0, 1280, 720}, "178:100"},
        {"console size", State::Shown, kConsole, {0, 0, 1920, 1080}, true, {0, 0, 960, 540}, true, {0, 0, 960, 540},
         "178:100"},
        {"console, a small 4:3 window", State::Shown, kConsole, {200, 100, 800, 600}, false, {100, 50, 400, 300},
         true, {100, 50, 400, 300}, "133:100"},
        // Collapsed by the script: still placed, but no size to force a ratio from.
        {"view collapsed by the script", State::UiHidden, kConsole, {0, 0, 960, 540}, false, {0, 0, 480, 270}, false,
         {0, 0, 480, 270}, ""},
        // Casting: the view stays parked, only the overlay moves, the scale is not touched.
        {"casting", State::Casting, kConsole, {40, 20, 400, 400}, false, kParked, true, {20, 10, 200, 200},
         kUntouched},
        {"casting, full screen", State::Casting, kConsole, {0, 0, 1800, 1600}, true, {0, 0, 900, 800}, true,
         {0, 0, 900, 800}, "112:100"},
        // Stopped: stored for the next play, nothing placed.
        {"hidden", State::Hidden, kConsole, {100, 100, 1000, 1000}, false, kParked, false, {0, 0, 900, 800},
         kUntouched},
    };
    for (const auto& c : cases) {
        Enter(c.state);
        // A ratio no placement forces: it stays where the scale is not touched.
        libvlc_video_set_aspect_ratio(Access::MediaPlayer(*h.player), kUntouched);
        SetDisplayRect(c.screen, c.rect, c.fullScreen);
        EXPECT_EQ(h.view->Placement(), c.view) << c.label;
        EXPECT_EQ(h.view->IsVisible(), c.viewVisible) << c.label;
        EXPECT_EQ(h.overlay->Placement(), c.overlay) << c.label;
        EXPECT_EQ(Aspect(), c.aspect) << c.label;
    }

    // The rectangle given while stopped is where the next play shows the view.
    Play();
    EXPECT_EQ(h.view->Placement(), (ElementRect{50, 50, 500, 500}));
    EXPECT_TRUE(h.view->IsVisible());
}

TEST_F(PlacementTest, WithoutAScreenSizeNothingIsStoredOrPlaced) {
    tests::LogCapture log(/*debug=*/true);
    SetDisplayRect(kConsole, {200, 100, 800, 600}, false);
    ASSERT_EQ(h.view->Placement(), (ElementRect{100, 50, 400, 300}));

    struct Case {
        const char* label;
        bool unreadableView;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"a 0 x 0 screen", false, {"Error in setDisplayRect Ex: "}},
        // The page's own size stands in for the page, but the screen stays unknown.
        {"unreadable screen facts", true, {"Error in setDisplayRect/screenSize Ex: ", "Error in setDisplayRect Ex: "}},
    };
    for (const auto& c : cases) {
        log.Clear();
        if (c.unreadableView) {
            DeviceFacilitiesOverride device("Windows.Desktop");
            platform::ApplicationView::SetForCurrentThread(std::make_shared<UnreadableView>());
            h.player->setDisplayRect(0, 0, 1920, 1080, false);
            h.Drain();
            platform::ApplicationView::SetForCurrentThread(nullptr);
        } else {
            SetDisplayRect(kNoScreen, {0, 0, 1920, 1080}, false);
        }
        EXPECT_EQ(h.view->Placement(), (ElementRect{100, 50, 400, 300})) << c.label;
        EXPECT_EQ(h.overlay->Placement(), (ElementRect{100, 50, 400, 300})) << c.label;
        std::vector<std::string> logged;
        for (const auto& text : log.Texts())
            if (text.starts_with("Error in setDisplayRect")) logged.push_back(text.substr(0, text.find(" Ex: ") + 5));
        EXPECT_EQ(logged, c.logged) << c.label;
    }

    // Nothing was stored either: the next play shows the view at the last good rectangle.
    h.player->stop();
    h.Drain();
    Play();
    EXPECT_EQ(h.view->Placement(), (ElementRect{100, 50, 400, 300}));
}

}  // namespace
}  // namespace tests
