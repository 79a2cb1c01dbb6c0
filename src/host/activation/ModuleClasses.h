#pragma once
// The entries of the module's class registry, one function per owner of classes. The module's
// initialisation calls each once; the bridge adds its own (StreamUriResolver, JSWebInterface)
// beside these.

#include "host/activation/ClassRegistry.h"

namespace TessaryIPTV::Activation {

// AppConfig, Logger, JSHelper, DeviceHelper, AdaptersHelper, AppHelper and JSVLCMediaPlayer.
void RegisterServiceAndPlayerClasses(ClassRegistry& registry);
// JSWebInterface and StreamUriResolver (BridgeClasses.cpp).
void RegisterBridgeClasses(ClassRegistry& registry);

}  // namespace TessaryIPTV::Activation
