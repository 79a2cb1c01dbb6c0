#include "platform/ui/UiFacilities.h"

#include "platform/ui/FacilitySlot.h"

namespace platform::UiFacilities {

namespace {

class NoSession final : public IExtendedExecutionSession {
public:
    NoSession(ExtendedExecutionReason reason, std::string description)
        : _reason(reason), _description(std::move(description)) {}
    ExtendedExecutionReason Reason() const override { return _reason; }
    std::string Description() const override { return _description; }
    Task<ExtendedExecutionResult> RequestExtensionAsync() override { co_return ExtendedExecutionResult::Denied; }
    void SetRevokedHandler(RevokedHandler) override {}

private:
    ExtendedExecutionReason _reason;
    std::string _description;
};

class NoExtendedExecution final : public IExtendedExecution {
public:
    std::unique_ptr<IExtendedExecutionSession> CreateSession(ExtendedExecutionReason reason,
                                                             std::string description) override {
        return std::make_unique<NoSession>(reason, std::move(description));
    }
};

class UnspecifiedBackgroundExecution final : public IBackgroundExecution {
public:
    BackgroundAccessStatus AccessStatus() const override { return BackgroundAccessStatus::Unspecified; }
};

class RefusedDisplayRequest final : public IDisplayRequest {
public:
    bool RequestActive() noexcept override { return false; }
};

FacilitySlot<IApplication> g_application;
FacilitySlot<IExtendedExecution> g_extendedExecution;
FacilitySlot<IBackgroundExecution> g_backgroundExecution;
FacilitySlot<IDisplayRequest> g_displayRequest;

template <typename Fallback, typename T>
std::shared_ptr<T> GetOr(FacilitySlot<T>& slot) {
    return slot.GetOrMake([] { return std::make_shared<Fallback>(); });
}

}  // namespace

std::shared_ptr<IApplication> Application() { return g_application.Get(); }
std::shared_ptr<IExtendedExecution> ExtendedExecution() { return GetOr<NoExtendedExecution>(g_extendedExecution); }
std::shared_ptr<IBackgroundExecution> BackgroundExecution() {
    return GetOr<UnspecifiedBackgroundExecution>(g_backgroundExecution);
}
std::shared_ptr<IDisplayRequest> DisplayRequest() { return GetOr<RefusedDisplayRequest>(g_displayRequest); }

void SetApplication(std::shared_ptr<IApplication> application) { g_application.Set(std::move(application)); }
void SetExtendedExecution(std::shared_ptr<IExtendedExecution> extendedExecution) {
    g_extendedExecution.Set(std::move(extendedExecution));
}
void SetBackgroundExecution(std::shared_ptr<IBackgroundExecution> backgroundExecution) {
    g_backgroundExecution.Set(std::move(backgroundExecution));
}
void SetDisplayRequest(std::shared_ptr<IDisplayRequest> displayRequest) {
    g_displayRequest.Set(std::move(displayRequest));
}

}  // namespace platform::UiFacilities
