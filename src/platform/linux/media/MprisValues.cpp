/*
 * Turns a snapshot of the media controls into the values that an MPRIS client reads or is sent.
 * Lookups go by property name, and PropertiesChanged bodies are filled through the same
 * PlayerProperty lookup, so a read and a signal made from one snapshot agree. Nothing is kept
 * between calls: results come from the arguments and the constants of the app's identity alone.
 */
#include "platform/linux/media/MprisValues.h"

#include <algorithm>
#include <string_view>

#include "platform/linux/media/MprisIntrospection.h"
#include "platform/system/AppIdentity.h"

namespace platform::linux_backend::mpris {

namespace {

// Paths under /org/mpris are reserved for MPRIS itself; the shown item lives under the app's ID.
std::string AppTrackPath() {
    // An ID of "org.example.App" gives "/org/example/App/Track/0". D-Bus path elements hold only
    // letters, digits and underscores, and only the dots are replaced here, so the rest of the ID
    // has to keep to those characters.
    std::string path = "/" + std::string(AppIdentity::ApplicationId) + "/Track/0";
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

GVariant* EmptyStringList() { return g_variant_new_strv(nullptr, 0); }

GVariant* Metadata(const MediaControlsSnapshot& state) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&builder, "{sv}", "mpris:trackid", g_variant_new_object_path(TrackId(state).c_str()));
    // An empty title is left out rather than sent as an empty string; mpris:trackid is present
    // either way. The builder takes over each floating value, so nothing is released here.
    if (!state.displayTitle.empty()) {
        g_variant_builder_add(&builder, "{sv}", "xesam:title", g_variant_new_string(state.displayTitle.c_str()));
    }
    return g_variant_builder_end(&builder);
}

// The properties that follow the controls' flags and status, as setters change them.
struct FlagProperty {
    const char* name;
    MediaButton button;
};
// PlayerProperty and ChangedPlayerProperties both walk this table, so a button added here is
// readable and announced alike.
constexpr FlagProperty kFlagProperties[] = {
    {"CanPlay", MediaButton::Play},
    {"CanPause", MediaButton::Pause},
    {"CanGoNext", MediaButton::Next},
    {"CanGoPrevious", MediaButton::Previous},
};

}  // namespace

const char* PlaybackStatusText(MediaPlaybackStatus status) {
    switch (status) {
        case MediaPlaybackStatus::Playing:
            return "Playing";
        case MediaPlaybackStatus::Paused:
            return "Paused";
        case MediaPlaybackStatus::Closed:
        case MediaPlaybackStatus::Changing:
        case MediaPlaybackStatus::Stopped:
            break;
    }
    return "Stopped";
}

std::string TrackId(const MediaControlsSnapshot& state) {
    // Either sign is enough: type Unknown with the title "Song" still counts as an item, and so
    // does a known type with no title yet.
    const bool showsItem = state.displayType != MediaPlaybackType::Unknown || !state.displayTitle.empty();
    return showsItem ? AppTrackPath() : kNoTrack;
}

GVariant* RootProperty(const std::string& name) {
    if (name == "CanQuit" || name == "CanRaise" || name == "HasTrackList") return g_variant_new_boolean(FALSE);
    if (name == "Identity") return g_variant_new_string(std::string(AppIdentity::MprisIdentity).c_str());
    if (name == "DesktopEntry") return g_variant_new_string(std::string(AppIdentity::ApplicationId).c_str());
    if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes") return EmptyStringList();
    return nullptr;
}

GVariant* PlayerProperty(const std::string& name, const MediaControlsSnapshot& state) {
    if (name == "PlaybackStatus") return g_variant_new_string(PlaybackStatusText(state.status));
    if (name == "Metadata") return Metadata(state);
    for (const auto& flag : kFlagProperties) {
        if (name == flag.name) return g_variant_new_boolean(state.Offers(flag.button));
    }
    // The controls never seek and have no volume or rate of their own.
    if (name == "Rate" || name == "MinimumRate" || name == "MaximumRate" || name == "Volume") {
        return g_variant_new_double(1.0);
    }
    if (name == "Position") return g_variant_new_int64(0);
    if (name == "CanSeek") return g_variant_new_boolean(FALSE);
    if (name == "CanControl") return g_variant_new_boolean(TRUE);
    return nullptr;
}

// Metadata is not compared, so a new title alone leaves this list empty.
std::vector<std::string> ChangedPlayerProperties(const MediaControlsSnapshot& before,
                                                 const MediaControlsSnapshot& after) {
    std::vector<std::string> changed;
    // Compares the published texts, not the enum values: going from Stopped to Closed reads
    // "Stopped" both times and is no change. The string_view makes this a comparison of characters
    // rather than of pointers.
    if (PlaybackStatusText(before.status) != std::string_view(PlaybackStatusText(after.status))) {
        changed.emplace_back("PlaybackStatus");
    }
    for (const auto& flag : kFlagProperties) {
        if (before.Offers(flag.button) != after.Offers(flag.button)) changed.emplace_back(flag.name);
    }
    return changed;
}

GVariant* PlayerPropertiesChanged(const std::vector<std::string>& names, const MediaControlsSnapshot& state) {
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE_VARDICT);
    for (const auto& name : names) {
        if (GVariant* value = PlayerProperty(name, state)) g_variant_builder_add(&changed, "{sv}", name.c_str(), value);
    }
    // g_variant_new ends and consumes the builder itself. The null stands for an empty array of
    // invalidated names, since the new values travel in the signal.
    return g_variant_new("(sa{sv}as)", kPlayerInterface, &changed, nullptr);
}

}  // namespace platform::linux_backend::mpris
