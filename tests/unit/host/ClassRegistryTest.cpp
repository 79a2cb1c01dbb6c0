/*
 * Looks up activation factories by class name, first in a registry with a single made-up class,
 * then in one filled with the service and player classes. A look-up reports its result as a code
 * and writes the factory through a pointer; the factory then offers interfaces by name and, for
 * some classes, makes instances. Misuse while filling the registry is reported by an exception
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "host/activation/ClassFactory.h"
#include "host/activation/ClassInterfaces.h"
#include "host/activation/ClassRegistry.h"
#include "host/activation/ModuleClasses.h"
#include "services/app/AppHelper.h"

using namespace TessaryIPTV::Activation;

TEST(ClassRegistry, AnswersCodesForEveryKindOfLookUp) {
    ClassRegistry registry;
    registry.Add(std::make_unique<ClassFactory>("Tessary.Known"));
    // A non-null filler that is never dereferenced: reading nullptr after a failed look-up then
    // proves that the registry cleared the pointer itself.
    IActivationFactory* factory = reinterpret_cast<IActivationFactory*>(0x1);

    EXPECT_EQ(registry.GetActivationFactory("Tessary.Known", &factory), S_OK);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->RuntimeClassName(), "Tessary.Known");

    // Names are compared with case, and an empty or null name is answered like an unknown one. The
    // cast gives the null the same type as the literals, which the braced list needs to have one
    // element type.
    for (const char* name : {"Tessary.Unknown", "tessary.known", "", static_cast<const char*>(nullptr)}) {
        factory = reinterpret_cast<IActivationFactory*>(0x1);
        EXPECT_EQ(registry.GetActivationFactory(name, &factory), CLASS_E_CLASSNOTAVAILABLE) << (name ? name : "null");
        EXPECT_EQ(factory, nullptr);
    }
    EXPECT_EQ(registry.GetActivationFactory("Tessary.Known", nullptr), E_POINTER);
    // A second class under the same name is refused, so a name keeps leading to one factory.
    EXPECT_THROW(registry.Add(std::make_unique<ClassFactory>("Tessary.Known")), std::logic_error);
}

TEST(ClassRegistry, ServesTheServiceAndPlayerClasses) {
    ClassRegistry registry;
    RegisterServiceAndPlayerClasses(registry);
    struct Case {
        const char* name;
        bool activatable;
        std::string_view offered;
    };
    // The flag tells whether the class can be made without arguments. The others answer E_NOTIMPL
    // and leave the instance empty, yet still offer their static or factory interface.
    const Case cases[] = {
        {"TessaryIPTV.JS.AppConfig", true, IAppConfigStatics::InterfaceName},
        {"TessaryIPTV.JS.Common.Logger", false, ILoggerStatics::InterfaceName},
        {"TessaryIPTV.JS.Common.JSHelper", false, IJSHelperStatics::InterfaceName},
        {"TessaryIPTV.JS.Common.DeviceHelper", false, IDeviceHelperStatics::InterfaceName},
        {"TessaryIPTV.JS.Common.AdaptersHelper", false, IAdaptersHelperStatics::InterfaceName},
        {"TessaryIPTV.JS.Common.AppHelper", true, IAppHelperStatics::InterfaceName},
        {"TessaryIPTV.JS.JSVLCMediaPlayer", false, IJSVLCMediaPlayerFactory::InterfaceName},
    };
    for (const auto& c : cases) {
        IActivationFactory* factory = nullptr;
        // Must be an ASSERT: the following lines dereference the factory, which is null after a
        // failed look-up.
        ASSERT_EQ(registry.GetActivationFactory(c.name, &factory), S_OK) << c.name;
        EXPECT_NE(factory->QueryInterface(c.offered), nullptr) << c.name;
        EXPECT_EQ(factory->QueryInterface("TessaryIPTV.INothing"), nullptr) << c.name;
        std::shared_ptr<IInspectable> instance;
        EXPECT_EQ(factory->ActivateInstance(instance), c.activatable ? S_OK : E_NOTIMPL) << c.name;
        EXPECT_EQ(static_cast<bool>(instance), c.activatable) << c.name;
        if (instance) {
            EXPECT_EQ(instance->GetRuntimeClassName(), c.name);
        }
    }
}

TEST(ClassRegistry, AppHelperActivationMakesANewInstance) {
    using TessaryIPTV::JS::Common::AppHelper;
    ClassRegistry registry;
    RegisterServiceAndPlayerClasses(registry);
    auto* factory = registry.Find("TessaryIPTV.JS.Common.AppHelper");
    ASSERT_NE(factory, nullptr);
    std::shared_ptr<IInspectable> first, second;
    ASSERT_EQ(factory->ActivateInstance(first), S_OK);
    ASSERT_EQ(factory->ActivateInstance(second), S_OK);
    // Asking an instance for its own class name gives access to the concrete object, so the
    // addresses can be compared: two activations make two objects, and neither activation hands
    // out the shared Instance.
    auto* a = static_cast<AppHelper*>(first->QueryInterface("TessaryIPTV.JS.Common.AppHelper"));
    auto* b = static_cast<AppHelper*>(second->QueryInterface("TessaryIPTV.JS.Common.AppHelper"));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, &AppHelper::Instance());
    // The static interface is the way to the shared object, while activation makes separate ones.
    EXPECT_EQ(&factory->As<IAppHelperStatics>()->Instance(), &AppHelper::Instance());
    EXPECT_FALSE(a->GetBackupsPath().has_value());
}
