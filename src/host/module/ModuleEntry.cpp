/*
 * Turns a failed initialisation into a result code for activation and into a message and exit
 * status for the process.
 */
#include "host/module/ModuleEntry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "host/ProcessSignals.h"
#include "host/activation/ClassRegistry.h"
#include "host/module/ModuleInitialization.h"
#include "host/module/Program.h"

std::int32_t DllGetActivationFactory(const char* activatableClassId,
                                     TessaryIPTV::Activation::IActivationFactory** factory) {
    using namespace TessaryIPTV::Activation;
    // Cleared before anything can fail, so a caller that gets E_FAIL reads null and not an old
    // pointer.
    if (factory) *factory = nullptr;
    try {
        TessaryIPTV::Module::EnsureInitialized();
    } catch (...) {
        return E_FAIL;
    }
    return ClassRegistry::Module().GetActivationFactory(activatableClassId, factory);
}

int TessaryMain(int argc, char** argv) {
    TessaryIPTV::IgnoreWriteSignals();
    try {
        TessaryIPTV::Module::EnsureInitialized();
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "tessary-play: start-up failed: %s\n", ex.what());
        return EXIT_FAILURE;
    }
    // The copy keeps argv[0], so options begin at index 1, where Main's search for "--package"
    // starts.
    std::vector<std::string> commandLine(argv, argv + argc);
    return TessaryIPTV::Program::Main(std::move(commandLine));
}
