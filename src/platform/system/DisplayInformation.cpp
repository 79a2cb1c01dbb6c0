#include "platform/system/IDisplayInformation.h"

namespace platform {

namespace {

// Per thread, like the view it belongs to.
thread_local std::shared_ptr<IDisplayInformation> t_display;

}  // namespace

std::shared_ptr<IDisplayInformation> DisplayInformation::ForCurrentView() { return t_display; }

void DisplayInformation::SetForCurrentThread(std::shared_ptr<IDisplayInformation> display) {
    t_display = std::move(display);
}

}  // namespace platform
