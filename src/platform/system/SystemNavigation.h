#pragma once
// The system navigation of the current view: whether the app's back button is shown.

namespace platform {

enum class AppViewBackButtonVisibility { Visible, Collapsed, Disabled };

class SystemNavigation {
public:
    // The back button of the calling thread's view.
    static AppViewBackButtonVisibility BackButtonVisibility();
};

}  // namespace platform
