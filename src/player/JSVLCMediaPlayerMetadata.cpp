// Metadata, video size and tracks: what the player collects from libvlc, and switching audio and
// subtitle tracks. The track lists' JSON is TracksJson.

#include "player/JSVLCMediaPlayer.h"
#include "player/PlayerText.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::GuardedDebug;
using Common::LogWhen;

namespace {

// Passed to the set calls it switches an audio or subtitle track off; returned by a get call it
// means that no track is selected.
constexpr int kNoTrack = -1;

// libvlc's list, in its order, without the entry that switches the kind off (id -1).
TrackDescriptionList CopyDescriptions(libvlc_track_description_t* list) {
    // Takes ownership of the list, which is released on return, so each name is copied into a
    // string of its own before that.
    const VlcTrackDescriptions owned(list);
    TrackDescriptionList copied;
    for (const auto* entry = owned.get(); entry; entry = entry->p_next) {
        if (entry->i_id < 0) continue;
        // A track without a name stays in the list with no value, because its id can still be
        // selected.
        copied.push_back({entry->i_id, entry->psz_name ? std::optional<std::string>(entry->psz_name) : std::nullopt});
    }
    return copied;
}

// Gives ids the text form that the switch methods take: 3 becomes "3", and -1 becomes no value,
// meaning nothing is selected.
std::optional<std::string> IdText(int id) { return id < 0 ? std::nullopt : std::optional(std::to_string(id)); }

}  // namespace

// Reads size, duration, track lists and selected ids from the player's current media into the
// members. The result is false when no video track is selected, as with an audio-only stream, and
// the track lists are not read then.
bool JSVLCMediaPlayer::collectMetadata() {
    return GuardedDebug(TAG, "Error in collectMetadata", [&] {
        // Cleared before anything can fail or return early, so that values of the previous media
        // are not taken for those of this one.
        _videoWidth = 0;
        _videoHeight = 0;
        _totalDurationMS = 0;
        _currentTimeMS = 0;
        _videoTracks = TrackDescriptionList();
        _audioTracks = TrackDescriptionList();
        _subtitleTracks = TrackDescriptionList();

        libvlc_media_player_t* player = RequirePlayer();
        const int videoTrack = libvlc_video_get_track(player);
        LogDebugInfo("collectMetadata video track " + std::to_string(videoTrack));
        if (videoTrack < 0) return false;

        // The track's own description comes first; the size reported by the video output is asked
        // for only when that yields nothing.
        if (!readVideoSizeUsingVideoTrack()) readVideoSizeUsingSize();

        if (const VlcMedia media = CurrentMedia(player)) {
            const libvlc_time_t duration = libvlc_media_get_duration(media.get());
            // libvlc reports -1 when it has no duration, which is kept as 0.
            _totalDurationMS = duration < 0 ? 0 : duration;
        }
        if (AppConfig::get_DEBUG())
            LogDebugInfo("collectMetadata duration " + std::to_string(_totalDurationMS) + " seekable " +
                         std::to_string(libvlc_media_player_is_seekable(player)));

        _videoTracks = CopyDescriptions(libvlc_video_get_track_description(player));
        _audioTracks = CopyDescriptions(libvlc_audio_get_track_description(player));
        _subtitleTracks = CopyDescriptions(libvlc_video_get_spu_description(player));

        _selectedAudioTrackID = IdText(libvlc_audio_get_track(player));
        _selectedSubtitleTrackID = IdText(libvlc_video_get_spu(player));
        return true;
    });
}

// Finds the size in the media's track table, taking the first entry that describes video. No
// selected track, no media and no video entry all give an empty result, which StoreTrackSize then
// judges.
VideoTrackSize JSVLCMediaPlayer::getCurrentVideoTrack() {
    libvlc_media_player_t* player = RequirePlayer();
    if (libvlc_video_get_track(player) == kNoTrack) return {};
    const VlcMedia media = CurrentMedia(player);
    if (!media) return {};
    // The table is owned here and released on return, so the size is returned by value and no
    // track pointer may leave this method.
    const VlcMediaTracks tracks(media.get());
    for (unsigned i = 0; i < tracks.Count(); ++i) {
        const libvlc_media_track_t* track = tracks[i];
        // The type is tested before the video pointer is read: in libvlc's track structure that
        // pointer shares its storage with the audio and subtitle ones.
        if (track && track->i_type == libvlc_track_video && track->video)
            return {track->video->i_width, track->video->i_height};
    }
    return {};
}

// The result tells collectMetadata whether the fallback by frame size is still needed.
bool JSVLCMediaPlayer::readVideoSizeUsingVideoTrack() {
    return GuardedDebug(TAG, "Error in readVideoSizeUsingVideoTrack", [&] {
        const VideoTrackSize track = getCurrentVideoTrack();
        const bool found = StoreTrackSize(track, _videoWidth, _videoHeight);
        if (found)
            LogDebugInfo("video size by track " + std::to_string(_videoWidth) + "x" + std::to_string(_videoHeight));
        return found;
    });
}

bool JSVLCMediaPlayer::readVideoSizeUsingSize() {
    return GuardedDebug(TAG, "Error in readVideoSizeUsingSize", [&] {
        // These start at zero and the call's result is ignored: a size that could not be read
        // shows as a zero side, and the members then stay as they are.
        unsigned width = 0;
        unsigned height = 0;
        (void)libvlc_video_get_size(RequirePlayer(), 0, &width, &height);
        if (width == 0 || height == 0) return false;
        _videoWidth = width;
        _videoHeight = height;
        LogDebugInfo("video size by frame " + std::to_string(_videoWidth) + "x" + std::to_string(_videoHeight));
        return true;
    });
}

void JSVLCMediaPlayer::switchAudioTrackInternal(std::optional<std::string> trackID) {
    Guarded(TAG, "Error in switchAudioTrackInternal", [&] {
        // A blank id switches the sound off by way of -1; "2" selects track 2.
        const int track = Common::IsBlank(trackID) ? kNoTrack : PlayerText::ParseInt32(*trackID);
        libvlc_media_player_t* player = RequirePlayer();
        const int result = libvlc_audio_set_track(player, track);
        LogDebugInfo("switchAudioTrack " + std::to_string(track) + " result " + std::to_string(result));
        // Recorded only once libvlc has accepted the change, so a refused switch leaves the id of
        // the earlier track.
        if (result == 0) _selectedAudioTrackID = std::move(trackID);
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::switchSubtitleTrackInternal(std::optional<std::string> trackID) {
    Guarded(TAG, "Error in switchSubtitleTrackInternal", [&] {
        const bool off = Common::IsBlank(trackID);
        const int track = off ? kNoTrack : PlayerText::ParseInt32(*trackID);
        libvlc_media_player_t* player = RequirePlayer();
        const int result = libvlc_video_set_spu(player, track);
        LogDebugInfo("switchSubtitleTrack " + std::to_string(track) + " result " + std::to_string(result));
        // A blank text is stored as no value, the same form collectMetadata gives when no subtitle
        // is selected.
        if (result == 0) _selectedSubtitleTrackID = off ? std::nullopt : std::move(trackID);
    }, LogWhen::Debug);
}

}  // namespace TessaryIPTV::JS
