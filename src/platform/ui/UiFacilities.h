#pragma once
// The process's life-cycle facilities that other code reaches by themselves: the running
// application (restart, exit, shutdown hook), extended execution, the background-execution
// status and the display request. The process entry installs the platform's; until then each
// answers as a platform that offers nothing would (no application, sessions denied, status
// Unspecified, display request refused). Safe to call from any thread.

#include <memory>

#include "platform/ui/IApplication.h"
#include "platform/ui/IBackgroundExecution.h"
#include "platform/ui/IDisplayRequest.h"
#include "platform/ui/IExtendedExecution.h"

namespace platform::UiFacilities {

// Null before the process entry has started the application.
std::shared_ptr<IApplication> Application();
std::shared_ptr<IExtendedExecution> ExtendedExecution();
std::shared_ptr<IBackgroundExecution> BackgroundExecution();
std::shared_ptr<IDisplayRequest> DisplayRequest();

// Installed by the process entry, and by tests; null restores the offer-nothing answer.
void SetApplication(std::shared_ptr<IApplication> application);
void SetExtendedExecution(std::shared_ptr<IExtendedExecution> extendedExecution);
void SetBackgroundExecution(std::shared_ptr<IBackgroundExecution> backgroundExecution);
void SetDisplayRequest(std::shared_ptr<IDisplayRequest> displayRequest);

}  // namespace platform::UiFacilities
