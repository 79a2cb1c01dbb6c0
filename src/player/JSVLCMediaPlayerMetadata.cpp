// Metadata, video size and tracks: what the player collects from libvlc, the track lists as JSON,
// and switching audio and subtitle tracks.

#include "platform/json/Json.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/PlayerText.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS {

namespace {

constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kLanguage = "language";
constexpr const char* kSelected = "selected";
constexpr int kNoTrack = -1;

// libvlc's list, in its order, without the entry that switches the kind off (id -1).
TrackDescriptionList CopyDescriptions(libvlc_track_description_t* list) {
    const VlcTrackDescriptions owned(list);
    TrackDescriptionList copied;
    for (const auto* entry = owned.get(); entry; entry = entry->p_next) {
        if (entry->i_id < 0) continue;
        copied.push_back({entry->i_id, entry->psz_name ? std::optional<std::string>(entry->psz_name) : std::nullopt});
    }
    return copied;
}

std::optional<std::string> IdText(int id) { return id < 0 ? std::nullopt : std::optional(std::to_string(id)); }

}  // namespace

bool JSVLCMediaPlayer::collectMetadata() {
    try {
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

        if (!readVideoSizeUsingVideoTrack()) readVideoSizeUsingSize();

        if (const VlcMedia media = CurrentMedia(player)) {
            const libvlc_time_t duration = libvlc_media_get_duration(media.get());
            _totalDurationMS = duration < 0 ? 0 : duration;
        }
        LogDebugInfo("collectMetadata duration " + std::to_string(_totalDurationMS) + " seekable " +
                     std::to_string(libvlc_media_player_is_seekable(player)));

        _videoTracks = CopyDescriptions(libvlc_video_get_track_description(player));
        _audioTracks = CopyDescriptions(libvlc_audio_get_track_description(player));
        _subtitleTracks = CopyDescriptions(libvlc_video_get_spu_description(player));

        _selectedAudioTrackID = IdText(libvlc_audio_get_track(player));
        _selectedSubtitleTrackID = IdText(libvlc_video_get_spu(player));
        return true;
    } catch (...) {
        LogDebugError("collectMetadata");
        return false;
    }
}

VideoTrackSize JSVLCMediaPlayer::getCurrentVideoTrack() {
    libvlc_media_player_t* player = RequirePlayer();
    if (libvlc_video_get_track(player) == kNoTrack) return {};
    const VlcMedia media = CurrentMedia(player);
    if (!media) return {};
    const VlcMediaTracks tracks(media.get());
    for (unsigned i = 0; i < tracks.Count(); ++i) {
        const libvlc_media_track_t* track = tracks[i];
        if (track && track->i_type == libvlc_track_video && track->video)
            return {track->video->i_width, track->video->i_height};
    }
    return {};
}

bool JSVLCMediaPlayer::readVideoSizeUsingVideoTrack() {
    try {
        const VideoTrackSize track = getCurrentVideoTrack();
        if (track.width == 0 && track.height == 0) return false;
        _videoWidth = track.width;
        _videoHeight = track.height;
        LogDebugInfo("video size by track " + std::to_string(_videoWidth) + "x" + std::to_string(_videoHeight));
        return true;
    } catch (...) {
        LogDebugError("readVideoSizeUsingVideoTrack");
        return false;
    }
}

bool JSVLCMediaPlayer::readVideoSizeUsingSize() {
    try {
        unsigned width = 0;
        unsigned height = 0;
        (void)libvlc_video_get_size(RequirePlayer(), 0, &width, &height);
        if (width == 0 || height == 0) return false;
        _videoWidth = width;
        _videoHeight = height;
        LogDebugInfo("video size by frame " + std::to_string(_videoWidth) + "x" + std::to_string(_videoHeight));
        return true;
    } catch (...) {
        LogDebugError("readVideoSizeUsingSize");
        return false;
    }
}

void JSVLCMediaPlayer::switchAudioTrackInternal(std::optional<std::string> trackID) {
    try {
        const int track = Common::IsBlank(trackID) ? kNoTrack : PlayerText::ParseInt32(*trackID);
        libvlc_media_player_t* player = RequirePlayer();
        const int result = libvlc_audio_set_track(player, track);
        LogDebugInfo("switchAudioTrack " + std::to_string(track) + " result " + std::to_string(result));
        if (result == 0) _selectedAudioTrackID = std::move(trackID);
    } catch (...) {
        LogDebugError("switchAudioTrackInternal");
    }
}

void JSVLCMediaPlayer::switchSubtitleTrackInternal(std::optional<std::string> trackID) {
    try {
        const bool off = Common::IsBlank(trackID);
        const int track = off ? kNoTrack : PlayerText::ParseInt32(*trackID);
        libvlc_media_player_t* player = RequirePlayer();
        const int result = libvlc_video_set_spu(player, track);
        LogDebugInfo("switchSubtitleTrack " + std::to_string(track) + " result " + std::to_string(result));
        if (result == 0) _selectedSubtitleTrackID = off ? std::nullopt : std::move(trackID);
    } catch (...) {
        LogDebugError("switchSubtitleTrackInternal");
    }
}

std::optional<std::string> JSVLCMediaPlayer::createTracksJson(const TrackDescriptionList& list,
                                                              const std::optional<std::string>& selectedID) {
    try {
        platform::Json tracks = platform::Json::array();
        for (const auto& entry : list) {
            try {
                const std::string id = std::to_string(entry.id);
                platform::Json track = platform::Json::object();
                track[kId] = id;
                track[kName] = entry.name ? platform::Json(*entry.name) : platform::Json(nullptr);
                track[kLanguage] = track[kName];
                track[kSelected] = selectedID && *selectedID == id ? 1 : 0;
                tracks.push_back(std::move(track));
            } catch (...) {
                // An entry that cannot be written is left out.
            }
        }
        return platform::WriteIndented(tracks);
    } catch (...) {
        return std::nullopt;
    }
}

std::string JSVLCMediaPlayer::TracksAnswer(const std::optional<TrackDescriptionList>& list,
                                           const std::optional<std::string>& selectedID) {
    if (!list || list->empty()) return "";
    return createTracksJson(*list, selectedID).value_or("");
}

}  // namespace TessaryIPTV::JS
