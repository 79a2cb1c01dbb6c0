/*
 * Checks which renderer service is picked from the names on offer: the first entry if it has any
 * visible text, otherwise "microdns_renderer".
 */
#include <gtest/gtest.h>

#include "player/RendererServiceName.h"

namespace {

using TessaryIPTV::JS::ChooseRendererService;
using Offered = std::vector<std::optional<std::string>>;

TEST(RendererServiceName, TheFirstNamedServiceOrMicrodns) {
    struct Case {
        Offered offered;
        const char* chosen;
    };
    // A first entry of just a space and a tab counts as unnamed, yet spaces around a real name are
    // kept in the result.
    const Case cases[] = {
        {{"avahi_renderer"}, "avahi_renderer"},
        {{"avahi_renderer", "microdns_renderer"}, "avahi_renderer"},
        {{"microdns_renderer", "avahi_renderer"}, "microdns_renderer"},
        {{}, "microdns_renderer"},                          // a libvlc without any service
        {{std::nullopt, "avahi_renderer"}, "microdns_renderer"},  // only the first counts
        {{" \t", "avahi_renderer"}, "microdns_renderer"},
        {{" avahi_renderer "}, " avahi_renderer "},          // named as offered
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseRendererService(c.offered), c.chosen) << c.chosen;
}

}  // namespace
