/*
 * Looks at the first offered name alone, so a blank first entry gives the fallback even when a
 * later one has a name.
 */
#include "player/RendererServiceName.h"

#include "services/common/BlankText.h"

namespace TessaryIPTV::JS {

namespace {

constexpr const char* kFallbackService = "microdns_renderer";

}  // namespace

std::string ChooseRendererService(const std::vector<std::optional<std::string>>& offered) {
    if (offered.empty() || Common::IsBlank(offered.front())) return kFallbackService;
    return *offered.front();
}

}  // namespace TessaryIPTV::JS
