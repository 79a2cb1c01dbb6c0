#include "platform/ui/UiFacilities.h"

#include <mutex>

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

struct Registry {
    std::mutex mutex;
    std::shared_ptr<IApplication> application;
    std::shared_ptr<IExtendedExecution> extendedExecution;
    std::shared_ptr<IBackgroundExecution> backgroundExecution;
    std::shared_ptr<IDisplayRequest> displayRequest;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <typename T>
std::shared_ptr<T> Get(std::shared_ptr<T> Registry::*slot) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.*slot;
}

template <typename T, typename Fallback>
std::shared_ptr<T> GetOr(std::shared_ptr<T> Registry::*slot) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& value = registry.*slot;
    if (!value) value = std::make_shared<Fallback>();
    return value;
}

template <typename T>
void Put(std::shared_ptr<T> Registry::*slot, std::shared_ptr<T> value) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.*slot = std::move(value);
}

}  // namespace

std::shared_ptr<IApplication> Application() { return Get(&Registry::application); }
std::shared_ptr<IExtendedExecution> ExtendedExecution() {
    return GetOr<IExtendedExecution, NoExtendedExecution>(&Registry::extendedExecution);
}
std::shared_ptr<IBackgroundExecution> BackgroundExecution() {
    return GetOr<IBackgroundExecution, UnspecifiedBackgroundExecution>(&Registry::backgroundExecution);
}
std::shared_ptr<IDisplayRequest> DisplayRequest() {
    return GetOr<IDisplayRequest, RefusedDisplayRequest>(&Registry::displayRequest);
}

void SetApplication(std::shared_ptr<IApplication> application) { Put(&Registry::application, std::move(application)); }
void SetExtendedExecution(std::shared_ptr<IExtendedExecution> extendedExecution) {
    Put(&Registry::extendedExecution, std::move(extendedExecution));
}
void SetBackgroundExecution(std::shared_ptr<IBackgroundExecution> backgroundExecution) {
    Put(&Registry::backgroundExecution, std::move(backgroundExecution));
}
void SetDisplayRequest(std::shared_ptr<IDisplayRequest> displayRequest) {
    Put(&Registry::displayRequest, std::move(displayRequest));
}

}  // namespace platform::UiFacilities
