#pragma once
// The module's one-time initialisation, guarded by its state word: Xlib's thread set-up and the
// class registry. Display-free.

#include "host/InitializationGuard.h"

namespace TessaryIPTV::Module {

InitializationGuard& Guard();
inline void EnsureInitialized() { Guard().Ensure(); }

}  // namespace TessaryIPTV::Module
