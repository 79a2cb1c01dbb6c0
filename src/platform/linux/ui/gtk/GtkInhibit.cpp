/*
 * Maps two kinds of request onto GtkApp::Inhibit(): a session holds off suspend, the display
 * request holds off idling. Each object keeps at most one cookie, with 0 meaning none, and its
 * shared pointer keeps the GtkApp alive until the destructor has given the cookie back.
 */
#include "platform/linux/ui/gtk/GtkInhibit.h"

namespace platform::linux_backend {

namespace {

constexpr const char* KeepScreenOnReason = "Playing video";

class GtkInhibitSession final : public IExtendedExecutionSession {
public:
    GtkInhibitSession(std::shared_ptr<GtkApp> application, ExtendedExecutionReason reason, std::string description)
        : _application(std::move(application)), _reason(reason), _description(std::move(description)) {}
    ~GtkInhibitSession() override { _application->Uninhibit(_cookie); }

    ExtendedExecutionReason Reason() const override { return _reason; }
    std::string Description() const override { return _description; }

    Task<ExtendedExecutionResult> RequestExtensionAsync() override {
        // A held cookie is kept, since a second one would overwrite it and the first could no
        // longer be released. After a refusal it is still 0, so another request tries again.
        if (_cookie == 0) _cookie = _application->Inhibit(true, false, _description);
        co_return _cookie != 0 ? ExtendedExecutionResult::Allowed : ExtendedExecutionResult::Denied;
    }

    // Never raised on this platform.
    void SetRevokedHandler(RevokedHandler) override {}

private:
    std::shared_ptr<GtkApp> _application;
    ExtendedExecutionReason _reason;
    std::string _description;
    unsigned _cookie = 0;
};

}  // namespace

std::unique_ptr<IExtendedExecutionSession> GtkExtendedExecution::CreateSession(ExtendedExecutionReason reason,
                                                                               std::string description) {
    // Nothing is inhibited yet; that waits for RequestExtensionAsync().
    return std::make_unique<GtkInhibitSession>(_application, reason, std::move(description));
}

// Uninhibit() ignores 0, so a request that was never granted needs no check here.
GtkDisplayRequest::~GtkDisplayRequest() { _application->Uninhibit(_cookie); }

bool GtkDisplayRequest::RequestActive() noexcept {
    if (_cookie == 0) _cookie = _application->Inhibit(false, true, KeepScreenOnReason);
    return _cookie != 0;
}

}  // namespace platform::linux_backend
