// Loads the module as a launcher would, with dlopen, and activates its classes by name. The test
// links nothing of the module: it reaches every class through the exported look-up and the
// abstract interfaces. It runs without a display (the environment has none).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/activation/ClassInterfaces.h"
#include "host/activation/IActivationFactory.h"

using namespace TessaryIPTV::Activation;

namespace {

// Immediate binding makes an unresolved symbol fail here instead of at some later call, and local
// scope keeps the module's symbols from serving other libraries. Calling this again in one process
// is harmless: dlopen hands back the module already loaded. The result is null if the module or
// its export cannot be found.
DllGetActivationFactoryFunction LoadModule() {
    // Kept loaded for the rest of the process, as a launcher keeps it.
    void* module = dlopen(TESSARY_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    // The error text is read straight away, because a later call of the dl functions would replace
    // or clear it.
    if (!module) ADD_FAILURE() << dlerror();
    return module ? reinterpret_cast<DllGetActivationFactoryFunction>(dlsym(module, "DllGetActivationFactory"))
                  : nullptr;
}

// The static makes the first call load the module and later calls reuse the function. A failed
// look-up is reported as a test failure but does not end the test, since the fatal assertions
// cannot be used in a function that returns a value; callers therefore check for null.
IActivationFactory* Factory(const char* name) {
    static const auto getFactory = LoadModule();
    if (!getFactory) return nullptr;
    IActivationFactory* factory = nullptr;
    EXPECT_EQ(getFactory(name, &factory), S_OK) << name;
    return factory;
}

}  // namespace

// A variable that is set but empty counts as unset, so DISPLAY="" passes as having no display.
bool Unset(const char* variable) {
    const char* value = std::getenv(variable);
    return !value || !*value;
}

TEST(ModuleLoad, RunsWithoutADisplay) {
    EXPECT_TRUE(Unset("DISPLAY"));
    EXPECT_TRUE(Unset("WAYLAND_DISPLAY"));
    ASSERT_NE(Factory("TessaryIPTV.JS.AppConfig"), nullptr);
}

// Each test runs in a process of its own, so these are the module's first calls: they meet at
// the initialisation guard.
TEST(ModuleLoad, ConcurrentFirstCallsAllGetTheSameFactory) {
    // The function is fetched before any thread starts, so that the threads race on the exported
    // call alone and not on loading the module.
    const auto getFactory = LoadModule();
    ASSERT_NE(getFactory, nullptr);
    constexpr int Threads = 8;
    // Both lists have their full size from the start, so each thread writes to its own slot and
    // needs no lock. The -1 is not a success code, so a slot that was never written shows up as a
    // failure.
    std::vector<IActivationFactory*> factories(Threads, nullptr);
    std::vector<std::int32_t> results(Threads, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, i] { results[i] = getFactory("TessaryIPTV.JS.Common.DeviceHelper", &factories[i]); });
    }
    // The results may be read only after every thread has been joined.
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < Threads; ++i) {
        EXPECT_EQ(results[i], S_OK) << i;
        EXPECT_EQ(factories[i], factories[0]) << i;
    }
    // Equality alone would also hold if all eight were null.
    EXPECT_NE(factories[0], nullptr);
}

TEST(ModuleLoad, UnknownClassNamesFailCleanly) {
    const auto getFactory = LoadModule();
    ASSERT_NE(getFactory, nullptr);
    // The look-up must match exactly: a different case, an empty name and a trailing space are all
    // refused, although two of these are one step from a real class.
    for (const char* name : {"TessaryIPTV.JS.Unknown", "TessaryIPTV.JS.appconfig", "", "TessaryIPTV.JS.AppConfig "}) {
        // Starts as a non-null marker that is never dereferenced, so finding null afterwards
        // proves the look-up cleared the result itself.
        IActivationFactory* factory = reinterpret_cast<IActivationFactory*>(0x1);
        EXPECT_EQ(getFactory(name, &factory), static_cast<std::int32_t>(0x80040111u)) << '"' << name << '"';
        EXPECT_EQ(factory, nullptr) << '"' << name << '"';
    }
}

TEST(ModuleLoad, DefaultConstructedClassesActivate) {
    for (const char* name : {"TessaryIPTV.JS.AppConfig", "TessaryIPTV.JS.Common.AppHelper"}) {
        auto* factory = Factory(name);
        ASSERT_NE(factory, nullptr) << name;
        std::shared_ptr<IInspectable> first, second;
        ASSERT_EQ(factory->ActivateInstance(first), S_OK) << name;
        ASSERT_EQ(factory->ActivateInstance(second), S_OK) << name;
        EXPECT_EQ(first->GetRuntimeClassName(), name);
        // Both instances are still held here, so their addresses differ only if they really are
        // two objects; a freed address cannot have been reused.
        EXPECT_NE(first->QueryInterface(name), second->QueryInterface(name)) << name << ": a new instance each time";
    }
}

TEST(ModuleLoad, StaticInterfacesReachTheClasses) {
    auto* appConfig = Factory("TessaryIPTV.JS.AppConfig")->As<IAppConfigStatics>();
    ASSERT_NE(appConfig, nullptr);
    const bool debug = appConfig->DEBUG();
    // Flipping whatever value is found makes the check work from either starting state. The
    // setting belongs to the class, not an instance, so the old value is put back afterwards.
    appConfig->DEBUG(!debug);
    EXPECT_EQ(appConfig->DEBUG(), !debug);
    appConfig->DEBUG(debug);

    auto* device = Factory("TessaryIPTV.JS.Common.DeviceHelper")->As<IDeviceHelperStatics>();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetFormattedAppVersion(), "1.0.0.0");
    EXPECT_FALSE(device->IsXbox());
    EXPECT_GT(device->GetMemoryUsageLimit(), 0u);

    auto* adapters = Factory("TessaryIPTV.JS.Common.AdaptersHelper")->As<IAdaptersHelperStatics>();
    ASSERT_NE(adapters, nullptr);
    EXPECT_EQ(adapters->TypeName(24), "Loopback");

    auto* logger = Factory("TessaryIPTV.JS.Common.Logger")->As<ILoggerStatics>();
    ASSERT_NE(logger, nullptr);
    // Nothing is compared here: the test is that a call with no second value gets through the
    // interface and returns.
    logger->LogError("ModuleLoad", std::nullopt);

    EXPECT_NE(Factory("TessaryIPTV.JS.Common.JSHelper")->As<IJSHelperStatics>(), nullptr);
    // A static class has no default construction.
    std::shared_ptr<IInspectable> none;
    // The factory exists, since the static interface is reached through it, but activation answers
    // with an error code and leaves the result empty.
    EXPECT_EQ(Factory("TessaryIPTV.JS.Common.DeviceHelper")->ActivateInstance(none), E_NOTIMPL);
    EXPECT_EQ(none, nullptr);
}

TEST(ModuleLoad, PlayerFactoryMakesPlayersThatAnswerQueries) {
    auto* players = Factory("TessaryIPTV.JS.JSVLCMediaPlayer")->As<IJSVLCMediaPlayerFactory>();
    ASSERT_NE(players, nullptr);
    // Both players are made with null for all four objects and differ only in their number, so the
    // queries below must be answered without any of them.
    auto first = players->CreateInstance(nullptr, nullptr, nullptr, nullptr, 1);
    auto second = players->CreateInstance(nullptr, nullptr, nullptr, nullptr, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // Nothing played yet: the neutral answers.
    EXPECT_EQ(first->getVideoWidth(), 0u);
    EXPECT_EQ(first->getDurationMS(), 0);
    EXPECT_EQ(first->getAudioTracks(), "");
}
