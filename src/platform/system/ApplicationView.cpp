#include "platform/system/IApplicationView.h"

namespace platform {

namespace {

// Per thread by design: a view belongs to the thread that runs it.
thread_local std::shared_ptr<IApplicationView> t_view;

}  // namespace

std::shared_ptr<IApplicationView> ApplicationView::ForCurrentView() { return t_view; }

void ApplicationView::SetForCurrentThread(std::shared_ptr<IApplicationView> view) { t_view = std::move(view); }

}  // namespace platform
