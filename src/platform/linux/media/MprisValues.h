#pragma once
// How the media controls' state reads on the MPRIS object: the property values of both
// interfaces and the PropertiesChanged arguments. Every GVariant answered here is new and
// floating.

#include <string>
#include <vector>

#include "platform/linux/media/MediaControlsState.h"
#include "platform/linux/GLibHandles.h"

namespace platform::linux_backend::mpris {

inline constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// Playing → "Playing", Paused → "Paused"; Closed, Changing and Stopped → "Stopped".
const char* PlaybackStatusText(MediaPlaybackStatus status);

// The object path of the shown item, kNoTrack while the display shows nothing.
std::string TrackId(const MediaControlsSnapshot& state);

// A root-interface property; null for a name the interface does not have.
GVariant* RootProperty(const std::string& name);
// A player-interface property; null for a name the interface does not have.
GVariant* PlayerProperty(const std::string& name, const MediaControlsSnapshot& state);

// The player properties that setters change and whose published values differ.
std::vector<std::string> ChangedPlayerProperties(const MediaControlsSnapshot& before,
                                                 const MediaControlsSnapshot& after);

// The (sa{sv}as) body of a PropertiesChanged signal for these player properties.
GVariant* PlayerPropertiesChanged(const std::vector<std::string>& names, const MediaControlsSnapshot& state);

}  // namespace platform::linux_backend::mpris
