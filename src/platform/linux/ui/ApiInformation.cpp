#include "platform/ui/IApiInformation.h"

#include <mutex>

#include "platform/linux/ui/FixedApiInformation.h"

namespace platform::ApiInformation {

namespace {

struct Slot {
    std::mutex mutex;
    std::shared_ptr<IApiInformation> value;
};

Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<IApiInformation> Current() {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.value) slot.value = std::make_shared<linux_backend::FixedApiInformation>();
    return slot.value;
}

void SetForTests(std::shared_ptr<IApiInformation> apiInformation) {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.value = std::move(apiInformation);
}

}  // namespace platform::ApiInformation
