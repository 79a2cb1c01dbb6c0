#pragma once
// The display that shows the calling thread's view. Registered and absent by the same rules as
// the view itself (IApplicationView.h).

#include <memory>

namespace platform {

class IDisplayInformation {
public:
    virtual ~IDisplayInformation() = default;

    // Physical pixels per view pixel.
    virtual double RawPixelsPerViewPixel() const = 0;
};

class DisplayInformation {
public:
    // The display of the calling thread's view; null when it has none.
    static std::shared_ptr<IDisplayInformation> ForCurrentView();
    // Makes display the calling thread's display information; null removes it.
    static void SetForCurrentThread(std::shared_ptr<IDisplayInformation> display);
};

}  // namespace platform
