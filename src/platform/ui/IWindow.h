#pragma once
// The app's one window. Called on the UI thread.

namespace platform {

class IWindow {
public:
    virtual ~IWindow() = default;
    // Shows the window and brings it to the front.
    virtual void Activate() = 0;
};

}  // namespace platform
