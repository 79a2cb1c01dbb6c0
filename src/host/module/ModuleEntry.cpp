#include "host/module/ModuleEntry.h"

#include <csignal>
#include <string>
#include <vector>

#include "host/activation/ClassRegistry.h"
#include "host/module/ModuleInitialization.h"
#include "host/module/Program.h"

std::int32_t DllGetActivationFactory(const char* activatableClassId,
                                     TessaryIPTV::Activation::IActivationFactory** factory) {
    using namespace TessaryIPTV::Activation;
    if (factory) *factory = nullptr;
    try {
        TessaryIPTV::Module::EnsureInitialized();
    } catch (...) {
        return E_FAIL;
    }
    return ClassRegistry::Module().GetActivationFactory(activatableClassId, factory);
}

int TessaryMain(int argc, char** argv) {
    // A write to a closed socket or past a file-size limit fails that one write (EPIPE, EFBIG)
    // instead of ending the process in the middle of a backup or a move.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    TessaryIPTV::Module::EnsureInitialized();
    std::vector<std::string> commandLine(argv, argv + argc);
    return TessaryIPTV::Program::Main(std::move(commandLine));
}
