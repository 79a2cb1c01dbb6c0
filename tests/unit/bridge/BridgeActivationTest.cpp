// The bridge's classes as a caller reaches them by class name through the module's registry.

#include <gtest/gtest.h>

#include "WebInterfaceFixture.h"
#include "bridge/StreamUriResolver.h"
#include "host/activation/BridgeClassInterfaces.h"
#include "host/activation/ClassRegistry.h"
#include "host/activation/ModuleClasses.h"
#include "services/device/DeviceHelper.h"

namespace tests {
namespace {

using namespace TessaryIPTV::Activation;

// Each pointer is asserted before use, since a failed lookup gives null and the next line would
// dereference it.
TEST_F(WebInterfaceTest, BridgeClassesByName) {
    ClassRegistry registry;
    RegisterBridgeClasses(registry);

    IActivationFactory* webInterface = registry.Find("TessaryIPTV.JS.JSWebInterface");
    ASSERT_NE(webInterface, nullptr);
    std::shared_ptr<IInspectable> none;
    // Plain activation passes no arguments, and this class needs a page and a web view, so it
    // refuses; the factory interface below takes them instead.
    EXPECT_EQ(webInterface->ActivateInstance(none), E_NOTIMPL) << "made from a page and a web view only";
    auto* factory = webInterface->As<IJSWebInterfaceFactory>();
    ASSERT_NE(factory, nullptr);
    const auto made = factory->CreateInstance(&page, web);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPlayerType(), "VLC");
    EXPECT_EQ(made->pullPendingStartupJson(), "");
    // The same factory object also answers for the statics, which need no instance.
    auto* statics = webInterface->As<IJSWebInterfaceStatic>();
    ASSERT_NE(statics, nullptr);
    EXPECT_EQ(statics->getSDKVersion(), TessaryIPTV::JS::Common::DeviceHelper::GetFormattedBuildVersion());

    IActivationFactory* resolver = registry.Find("TessaryIPTV.JS.Common.StreamUriResolver");
    ASSERT_NE(resolver, nullptr);
    std::shared_ptr<IInspectable> instance;
    // The resolver needs no arguments, so plain activation makes one, and it reports the very name
    // it was looked up by.
    ASSERT_EQ(resolver->ActivateInstance(instance), S_OK);
    EXPECT_EQ(instance->GetRuntimeClassName(), "TessaryIPTV.JS.Common.StreamUriResolver");
    EXPECT_NE(instance->QueryInterface("TessaryIPTV.JS.Common.StreamUriResolver"), nullptr);

    IActivationFactory* found = nullptr;
    // One letter more than a registered name must not match, so the lookup goes by the whole name
    // and not a prefix.
    EXPECT_EQ(registry.GetActivationFactory("TessaryIPTV.JS.Common.StreamUriResolverX", &found), CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
}  // namespace tests
