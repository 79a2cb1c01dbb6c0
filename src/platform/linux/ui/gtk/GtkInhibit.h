#pragma once
// Extended execution and the display request over gtk_application_inhibit, best effort: a
// session is Allowed when the inhibit gives a cookie, else Denied, and disposing of it gives the
// cookie back; the display request holds its idle inhibit for the life of the process. The
// platform never revokes a session here. On the UI thread.

#include <memory>

#include "platform/linux/ui/gtk/GtkApp.h"
#include "platform/ui/IDisplayRequest.h"
#include "platform/ui/IExtendedExecution.h"

namespace platform::linux_backend {

class GtkExtendedExecution final : public IExtendedExecution {
public:
    explicit GtkExtendedExecution(std::shared_ptr<GtkApp> application) : _application(std::move(application)) {}
    std::unique_ptr<IExtendedExecutionSession> CreateSession(ExtendedExecutionReason reason,
                                                             std::string description) override;

private:
    std::shared_ptr<GtkApp> _application;
};

class GtkDisplayRequest final : public IDisplayRequest {
public:
    explicit GtkDisplayRequest(std::shared_ptr<GtkApp> application) : _application(std::move(application)) {}
    ~GtkDisplayRequest() override;
    bool RequestActive() noexcept override;

private:
    std::shared_ptr<GtkApp> _application;
    unsigned _cookie = 0;
};

}  // namespace platform::linux_backend
