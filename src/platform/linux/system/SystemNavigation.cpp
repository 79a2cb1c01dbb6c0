#include "platform/system/SystemNavigation.h"

namespace platform {

// A desktop window has its own title bar and no system back button.
AppViewBackButtonVisibility SystemNavigation::BackButtonVisibility() { return AppViewBackButtonVisibility::Collapsed; }

}  // namespace platform
