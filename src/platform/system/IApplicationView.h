#pragma once
// The app's view, as the calling thread sees it. The host window registers its view on the UI
// thread; every other thread, and every thread before the window exists or without a display,
// has none.

#include <memory>

#include "platform/system/Geometry.h"

namespace platform {

class IApplicationView {
public:
    virtual ~IApplicationView() = default;

    // In view pixels.
    virtual Rect VisibleBounds() const = 0;
    virtual bool IsFullScreenMode() const = 0;
    // Synchronous answer: true when the switch was made or requested.
    virtual bool TryEnterFullScreenMode() = 0;
    virtual void ExitFullScreenMode() = 0;
};

class ApplicationView {
public:
    // The calling thread's view; null when it has none.
    static std::shared_ptr<IApplicationView> ForCurrentView();
    // Makes view the calling thread's view; null removes it.
    static void SetForCurrentThread(std::shared_ptr<IApplicationView> view);
};

}  // namespace platform
