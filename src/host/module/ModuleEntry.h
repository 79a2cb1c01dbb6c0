#pragma once
// What the module exports: activation by class name, and the process entry that the executable
// calls. Both run the module's one-time initialisation first.

#include <cstdint>

#include "host/activation/IActivationFactory.h"

extern "C" {

// S_OK and the factory, or CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve;
// E_FAIL when the initialisation failed. Needs no display.
std::int32_t DllGetActivationFactory(const char* activatableClassId,
                                     TessaryIPTV::Activation::IActivationFactory** factory);

// Runs the app on the calling (main) thread; returns its exit status.
int TessaryMain(int argc, char** argv);
}
