// The video view's place and visibility, the player background, and the picture's scale.

#include <cmath>
#include <cstdio>

#include "platform/core/Error.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/PageUnits.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/device/DeviceHelper.h"
#include "services/device/ScreenHelper.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::LogWhen;

namespace {

// The off-screen place of a video view that must not be seen.
constexpr double kParkX = -2800;
constexpr double kParkY = 0;
// Parked, the view reaches from -2800 to -2780, wholly left of the page's origin. Both sides are
// also below kMinAspectSide, so a parked size never yields a forced aspect ratio.
constexpr double kParkWidth = 20;
constexpr double kParkHeight = 20;
// Below this size (page units, each side) the picture keeps its own aspect ratio.
constexpr double kMinAspectSide = 50;
// Follows the ratio in hundredths, so 178 becomes "178:100".
constexpr const char* kAspectDenominator = ":100";
// The web application's screen on the console, whatever the display.
constexpr platform::ElementSize kConsoleScreen{1920, 1080};

platform::ElementSize Widened(const platform::Size& size) { return {double{size.Width}, double{size.Height}}; }

// The page and screen sizes; when the screen facts cannot be read, the page's own laid-out size
// stands for the page (the screen stays as far as it was read).
ScreenFacts ReadScreenFacts(const platform::IPage* page) {
    ScreenFacts facts;
    const bool read = Guarded(JSVLCMediaPlayer::TAG, "Error in setDisplayRect/screenSize", [&] {
        facts.page = Widened(Common::ScreenHelper::GetFullScreenSize());
        facts.screen = Common::DeviceHelper::IsXbox() ? kConsoleScreen
                                                      : Widened(Common::ScreenHelper::GetPhysicalScreenSize());
        return true;
    }, false, LogWhen::Debug);
    if (!read) {
        // Replaces the page size even if the first attempt had already read it. Should this fail
        // as well, the facts go back as they stand and the conversion still runs.
        Guarded(JSVLCMediaPlayer::TAG, "Error in setDisplayRect/PageSize", [&] {
            if (!page) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no page");
            facts.page = page->ActualSize();
        }, LogWhen::Debug);
    }
    return facts;
}

// Turns a missing element into an exception, so callers run it inside a Guarded step that names
// the method in its message.
platform::IElement& Require(platform::IElement* element, const char* what) {
    if (!element) throw platform::Error(platform::ErrorKind::Unavailable, std::string("the player has no ") + what);
    return *element;
}

}  // namespace

// Converts the rectangle to page units with freshly read sizes, remembers it, then applies it.
void JSVLCMediaPlayer::setDisplayRectWork(double x, double y, double width, double height, bool isFullScreen) {
    Guarded(TAG, "Error in setDisplayRect", [&] {
        const platform::ElementRect rect = ToPageUnits({x, y, width, height}, ReadScreenFacts(_page));
        // Remembered before it is applied, and also while the view is hidden or parked, because
        // restorePlayerSizeInternal places the view from these four values.
        _playerX = rect.x;
        _playerY = rect.y;
        _playerWidth = rect.width;
        _playerHeight = rect.height;
        LogDebugInfo("setDisplayRect [" + std::to_string(_playerIndex) + "] " + std::to_string(rect.x) + "," +
                     std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" + std::to_string(rect.height));
        setDisplayRectInternal(rect.x, rect.y, rect.width, rect.height, isFullScreen);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::setDisplayRectInternal(double x, double y, double width, double height, bool isFullScreen) {
    // A hidden view stays parked; the remembered rectangle takes effect when
    // showPlayerViewInternal(true) restores it.
    if (!_isPlayerViewShown) return;
    // While casting outside full screen, only the overlay takes the rectangle. The local video
    // view is moved off screen and the picture's scale is left alone.
    if (IsCasting() && !isFullScreen) {
        setPlayerSizeOutScreenInternal();
        setPlayerOverlaySizeInternal(x, y, width, height);
        return;
    }
    setPlayerSizeInternal(x, y, width, height);
    setPlayerOverlaySizeInternal(x, y, width, height);
    // Comes after the placing because the aspect ratio is derived from the view's size.
    setPlayerScaleInternal();
}

void JSVLCMediaPlayer::setPlayerSizeInternal(double x, double y, double width, double height) {
    Guarded(TAG, "Error in setPlayerSizeInternal", [&] {
        Require(_vlcVideoView.get(), "video view").Place(x, y, width, height);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::setPlayerOverlaySizeInternal(double x, double y, double width, double height) {
    Guarded(TAG, "Error in setPlayerOverlaySizeInternal", [&] {
        Require(_playerOverlay.get(), "overlay").Place(x, y, width, height);
    }, LogWhen::Debug);
}

// Leaves the remembered rectangle untouched, so a later restore brings the view back to it.
void JSVLCMediaPlayer::setPlayerSizeOutScreenInternal() { setPlayerSizeInternal(kParkX, kParkY, kParkWidth, kParkHeight); }

void JSVLCMediaPlayer::restorePlayerSizeInternal() {
    setPlayerSizeInternal(_playerX, _playerY, _playerWidth, _playerHeight);
}

// Hiding both parks the view and makes it invisible; showing undoes both.
void JSVLCMediaPlayer::showPlayerViewInternal(bool flag) {
    Guarded(TAG, "Error in showPlayerViewInternal", [&] {
        // Fetched first, so that without a view neither the place nor the shown flag changes.
        platform::IElement& view = Require(_vlcVideoView.get(), "video view");
        if (flag)
            restorePlayerSizeInternal();
        else
            setPlayerSizeOutScreenInternal();
        // The view is moved before its visibility changes, so it does not appear at the parking
        // place first.
        view.SetVisible(flag);
        _isPlayerViewShown = flag;
    }, LogWhen::Debug);
}

// Changes visibility alone. The place and _isPlayerViewShown stay, so setDisplayRectInternal goes
// on placing a view hidden this way.
void JSVLCMediaPlayer::showPlayerUIInternal(bool flag) {
    Guarded(TAG, "Error in showPlayerUIInternal", [&] {
        Require(_vlcVideoView.get(), "video view").SetVisible(flag);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::showPlayerBackgroundInternal(bool flag) {
    Guarded(TAG, "Error in showPlayerBackgroundInternal", [&] {
        // Having no page is accepted silently, while a page that does not provide IHostActivity
        // counts as a failure.
        if (!_page) return;
        IHostActivity* host = HostActivity();
        if (!host) throw platform::Error(platform::ErrorKind::NotSupported, "the page is no IHostActivity");
        host->showPlayerBackground(flag);
    }, LogWhen::Debug);
}

// Makes the picture fill the view by forcing the view's own proportions on it as the aspect ratio.
// It has no guard of its own, so a failure passes to the caller's.
void JSVLCMediaPlayer::setPlayerScaleInternal() {
    libvlc_media_player_t* player = RequirePlayer();
    // Scale 0 lets libvlc fit the picture to its output instead of using a fixed zoom.
    libvlc_video_set_scale(player, 0);
    std::optional<std::string> aspect;
    const auto size = _vlcVideoView ? _vlcVideoView->ActualSize() : platform::ElementSize{};
    // Both sides must exceed the minimum: 400 x 50 forces nothing. This also keeps a zero height
    // out of the division below.
    if (size.width > kMinAspectSide && size.height > kMinAspectSide) {
        // Two decimals, ties to even, then as a whole number of hundredths: 1920 x 1080 gives 178.
        const double ratio = std::nearbyint(size.width / size.height * 100) / 100 * 100;
        char number[32];
        // Fifteen significant digits hide the rounding error of the last multiplication: 1.15 *
        // 100 is 114.99999999999999 as a double and is written as 115.
        std::snprintf(number, sizeof number, "%.15g", ratio);
        aspect = std::string(number) + kAspectDenominator;
    }
    // A null ratio removes one set earlier, and the picture returns to its own proportions.
    libvlc_video_set_aspect_ratio(player, aspect ? aspect->c_str() : nullptr);
}

// A name of blanks counts as no cast device, just like a missing one.
bool JSVLCMediaPlayer::IsCasting() const { return !Common::IsBlank(_activeCastDeviceName); }

}  // namespace TessaryIPTV::JS
