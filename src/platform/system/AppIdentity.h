#pragma once
// The application's identity, fixed at build time.

#include <string_view>

namespace platform::AppIdentity {

// GtkApplication ID, desktop entry ID, and the label of the app-specific identifiers.
inline constexpr std::string_view ApplicationId = "org.tessary.TessaryPlay";
// Folder under $XDG_DATA_HOME that holds LocalState/, the settings database and web data.
inline constexpr std::string_view DataFolderName = "TessaryPlay";
// Prefix of the MPRIS bus name; ".instance<pid>" follows.
inline constexpr std::string_view MprisBusNamePrefix = "org.mpris.MediaPlayer2.TessaryPlay";
inline constexpr std::string_view MprisIdentity = "Tessary IPTV";

}  // namespace platform::AppIdentity
