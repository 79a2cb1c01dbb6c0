/*
 * Hands out the current IApiInformation from a single slot: Current supplies a maker for the
 * fixed-table implementation, and SetForTests puts another object into that same slot.
 */
#include "platform/ui/IApiInformation.h"

#include "platform/linux/ui/FixedApiInformation.h"
#include "platform/ui/FacilitySlot.h"

namespace platform::ApiInformation {

namespace {
FacilitySlot<IApiInformation> g_current;
}  // namespace

std::shared_ptr<IApiInformation> Current() {
    return g_current.GetOrMake([] { return std::make_shared<linux_backend::FixedApiInformation>(); });
}

void SetForTests(std::shared_ptr<IApiInformation> apiInformation) { g_current.Set(std::move(apiInformation)); }

}  // namespace platform::ApiInformation
