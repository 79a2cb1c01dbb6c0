/*
 * Copies the calling thread's view bounds, full-screen state and display scale into plain numbers.
 * View and display are looked up separately, so either may be missing: its flag then stays false
 * and its fields keep their defaults.
 */
#include "integration/host/ViewProbe.h"

#include "platform/system/IApplicationView.h"
#include "platform/system/IDisplayInformation.h"

namespace tests {

ViewFacts CurrentViewFacts() {
    ViewFacts facts;
    if (const auto view = platform::ApplicationView::ForCurrentView()) {
        facts.hasView = true;
        const auto bounds = view->VisibleBounds();
        facts.x = bounds.X;
        facts.y = bounds.Y;
        facts.width = bounds.Width;
        facts.height = bounds.Height;
        facts.fullScreen = view->IsFullScreenMode();
    }
    if (const auto display = platform::DisplayInformation::ForCurrentView()) {
        facts.hasDisplay = true;
        facts.scale = display->RawPixelsPerViewPixel();
    }
    return facts;
}

}  // namespace tests
