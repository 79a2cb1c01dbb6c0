#pragma once
// The names and the introspection data of the MPRIS 2 object: the root interface and the
// player interface, both at one object path.

#include "platform/linux/GLibHandles.h"

namespace platform::linux_backend::mpris {

inline constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
inline constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
inline constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
inline constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// Both interfaces, parsed; throws platform::Error if the built-in text does not parse.
GDBusNodeInfoPtr ParseIntrospection();

}  // namespace platform::linux_backend::mpris
