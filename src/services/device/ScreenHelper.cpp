#include "services/device/ScreenHelper.h"

#include "platform/system/IApplicationView.h"
#include "platform/system/IDisplayInformation.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

double BestFit(double dimension, double minimum, double maximum, bool restrictToDevice) {
    if (dimension > minimum) return dimension >= maximum ? maximum : dimension;
    return restrictToDevice ? dimension : minimum;
}

platform::Size MakeSize(double width, double height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

platform::Rect ScreenHelper::GetScreenBounds() {
    const auto view = platform::ApplicationView::ForCurrentView();
    return view ? view->VisibleBounds() : platform::Rect{};
}

platform::Size ScreenHelper::GetScreenSize() {
    const auto bounds = GetScreenBounds();
    return {bounds.Width, bounds.Height};
}

platform::Size ScreenHelper::GetFullScreenSize() {
    const auto bounds = GetScreenBounds();
    return MakeSize(double{bounds.Width} + 2 * double{bounds.X}, double{bounds.Height} + 2 * double{bounds.Y});
}

platform::Size ScreenHelper::GetPhysicalScreenSize() {
    const auto view = platform::ApplicationView::ForCurrentView();
    const auto display = platform::DisplayInformation::ForCurrentView();
    if (!view || !display) return {};
    const auto bounds = view->VisibleBounds();
    const double scale = display->RawPixelsPerViewPixel();
    return MakeSize(double{bounds.Width} * scale, double{bounds.Height} * scale);
}

bool ScreenHelper::IsFullScreenMode() {
    return Guarded(TAG, "Error in IsFullScreenMode", [] {
        const auto view = platform::ApplicationView::ForCurrentView();
        return view && view->IsFullScreenMode();
    });
}

bool ScreenHelper::SetFullScreenMode(bool toFullScreen) {
    return Guarded(TAG, "Error in SetFullScreenMode", [&] {
        const auto view = platform::ApplicationView::ForCurrentView();
        if (!view) return false;
        if (toFullScreen) return view->IsFullScreenMode() ? false : view->TryEnterFullScreenMode();
        if (!view->IsFullScreenMode()) return false;
        view->ExitFullScreenMode();
        return true;
    });
}

double ScreenHelper::GetBestFitWidthSize(double minWidth, double maxWidth, bool restrictToDeviceMinimumWidth) {
    return BestFit(GetScreenSize().Width, minWidth, maxWidth, restrictToDeviceMinimumWidth);
}

double ScreenHelper::GetBestFitHeightSize(double minHeight, double maxHeight, bool restrictToDeviceMinimumHeight) {
    return BestFit(GetScreenSize().Height, minHeight, maxHeight, restrictToDeviceMinimumHeight);
}

platform::Size ScreenHelper::GetBestFitSize(double minWidth, double maxWidth, double minHeight, double maxHeight) {
    const auto size = GetScreenSize();
    return MakeSize(BestFit(size.Width, minWidth, maxWidth, false), BestFit(size.Height, minHeight, maxHeight, false));
}

}  // namespace TessaryIPTV::JS::Common
