#include "host/module/ModuleInitialization.h"

#include "host/activation/ClassRegistry.h"
#include "host/activation/ModuleClasses.h"
#include "platform/ui/ProcessInitialization.h"

namespace TessaryIPTV::Module {

namespace {

void Initialize() {
    platform::InitializeProcess();
    // Filled aside and put in place whole, so a failed run leaves nothing for the retry to
    // find twice. Readers come only after the state word reads done.
    Activation::ClassRegistry registry;
    Activation::RegisterServiceAndPlayerClasses(registry);
    Activation::RegisterBridgeClasses(registry);
    Activation::ClassRegistry::Module() = std::move(registry);
}

}  // namespace

InitializationGuard& Guard() {
    static InitializationGuard guard(Initialize);
    return guard;
}

}  // namespace TessaryIPTV::Module
