#pragma once
// The size of the app's current view and its full-screen mode. Every answer belongs to the
// calling thread's view, so callers are on the UI thread; without a view every size is 0 x 0
// and the full-screen operations answer false.

#include <string_view>

#include "platform/system/Geometry.h"

namespace TessaryIPTV::JS::Common {

class ScreenHelper {
public:
    static constexpr std::string_view TAG = "ScreenHelper";

    // The view's visible bounds.
    static platform::Rect GetScreenBounds();
    // The visible bounds' width and height.
    static platform::Size GetScreenSize();
    // The visible bounds widened by their left and top offsets on both sides.
    static platform::Size GetFullScreenSize();
    // The screen size in physical pixels.
    static platform::Size GetPhysicalScreenSize();

    static bool IsFullScreenMode();
    // Entering: false when already full screen, else the view's answer. Leaving: true when it
    // left full-screen mode, false when the view was not in it.
    static bool SetFullScreenMode(bool toFullScreen);

    // The screen's width (height) within [min, max], or, when it is at most the minimum, the
    // minimum (the width itself when restricted to the device).
    static double GetBestFitWidthSize(double minWidth, double maxWidth, bool restrictToDeviceMinimumWidth);
    static double GetBestFitHeightSize(double minHeight, double maxHeight, bool restrictToDeviceMinimumHeight);
    static platform::Size GetBestFitSize(double minWidth, double maxWidth, double minHeight, double maxHeight);
};

}  // namespace TessaryIPTV::JS::Common
