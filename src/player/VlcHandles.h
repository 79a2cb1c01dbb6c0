#pragma once
// Single owners of libvlc handles. A handle libvlc has just made is taken with Wrap, which
// refuses NULL with the failure of the step that made it, so no call site checks for NULL.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <vlc/vlc.h>

#include "platform/core/Error.h"

namespace TessaryIPTV::JS {

template <typename T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

// libvlc_release ends the instance once its last media player is gone (each holds a reference).
using VlcInstance = Owned<libvlc_instance_t, libvlc_release>;
// Releasing the last reference stops the player first, which joins libvlc's threads: never from
// a libvlc callback, and off the UI thread where it may block.
using VlcPlayer = Owned<libvlc_media_player_t, libvlc_media_player_release>;
using VlcMedia = Owned<libvlc_media_t, libvlc_media_release>;
using VlcTrackDescriptions = Owned<libvlc_track_description_t, libvlc_track_description_list_release>;
using VlcRendererDiscoverer = Owned<libvlc_renderer_discoverer_t, libvlc_renderer_discoverer_release>;
using VlcRendererItem = Owned<libvlc_renderer_item_t, libvlc_renderer_item_release>;

inline void FreeVlcString(char* text) { libvlc_free(text); }
// A text libvlc allocated (libvlc_media_get_mrl, libvlc_media_get_meta, ...).
using VlcString = Owned<char, FreeVlcString>;

// The owner of a handle libvlc made in step; NULL (libvlc's answer for a failed step) throws
// platform::Error (Unavailable) naming the step.
template <typename Owner>
Owner Wrap(typename Owner::pointer handle, std::string_view step) {
    if (!handle) throw platform::Error(platform::ErrorKind::Unavailable, std::string(step) + " failed");
    return Owner(handle);
}

// A text libvlc allocated, copied; empty for NULL.
inline std::string TakeVlcString(char* text) {
    const VlcString owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

// A new reference to the player, for work that may outlive the player's own field.
inline VlcPlayer RetainPlayer(libvlc_media_player_t* player) {
    libvlc_media_player_retain(player);
    return VlcPlayer(player);
}

// A new reference to the instance, for a release that must end before the instance may.
inline VlcInstance RetainInstance(libvlc_instance_t* instance) {
    libvlc_retain(instance);
    return VlcInstance(instance);
}

// A new reference to a renderer item (one that libvlc handed to an event handler, or a listed one).
inline VlcRendererItem HoldRendererItem(libvlc_renderer_item_t* item) {
    return VlcRendererItem(libvlc_renderer_item_hold(item));
}

// The player's current media (none when no media is set); a new reference, released by the owner.
inline VlcMedia CurrentMedia(libvlc_media_player_t* player) { return VlcMedia(libvlc_media_player_get_media(player)); }

// The media's elementary-stream list, copied by libvlc and released with its count.
class VlcMediaTracks {
public:
    explicit VlcMediaTracks(libvlc_media_t* media) : _count(libvlc_media_tracks_get(media, &_tracks)) {}
    ~VlcMediaTracks() {
        if (_tracks) libvlc_media_tracks_release(_tracks, _count);
    }
    VlcMediaTracks(const VlcMediaTracks&) = delete;
    VlcMediaTracks& operator=(const VlcMediaTracks&) = delete;

    bool Empty() const noexcept { return !_tracks || _count == 0; }
    unsigned Count() const noexcept { return _tracks ? _count : 0; }
    const libvlc_media_track_t* operator[](unsigned index) const noexcept { return _tracks[index]; }

private:
    libvlc_media_track_t** _tracks = nullptr;
    unsigned _count = 0;
};

}  // namespace TessaryIPTV::JS
