#pragma once
// The player contract that the script and the host page call, in its operation order. Actions
// return at once (most queue their work on the UI dispatcher); queries answer at once.

#include <cstdint>
#include <optional>
#include <string>

namespace TessaryIPTV::JS {

class IJSMediaPlayer {
public:
    virtual ~IJSMediaPlayer() = default;

    virtual void onAppLoaded() = 0;
    virtual void setTempRecordingsPath(std::optional<std::string> path) = 0;
    virtual void setPublicRecordingsPath(std::optional<std::string> path) = 0;
    virtual void stopAndDeAttach() = 0;  // Name kept as the system spells it.
    virtual void resumeAndAttach() = 0;
    virtual void releaseResources() = 0;
    virtual void setDisplayRect(double x, double y, double width, double height, bool isFullScreen) = 0;
    virtual void showPlayerBackground(bool flag) = 0;
    virtual void play(std::optional<std::string> url, std::int32_t startTime) = 0;
    virtual void startRecording(std::optional<std::string> recordingID) = 0;
    virtual void stopRecording() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void seek(std::int32_t timeMS) = 0;
    virtual void switchAudioTrack(std::optional<std::string> trackID) = 0;
    virtual void switchSubtitleTrack(std::optional<std::string> trackID) = 0;
    virtual bool setActiveCastDevice(std::optional<std::string> deviceName) = 0;
    virtual void refreshCastDevices() = 0;
    virtual std::uint32_t getVideoWidth() = 0;
    virtual std::uint32_t getVideoHeight() = 0;
    virtual std::int64_t getDurationMS() = 0;
    virtual std::int64_t getCurrentTimeMS() = 0;
    virtual std::string getAudioTracks() = 0;
    virtual std::string getVideoTracks() = 0;
    virtual std::string getSubtitleTracks() = 0;
    virtual std::string getCastDevices() = 0;
    virtual std::string getCastDeviceName() = 0;
    virtual void setSoundLevelRatio(float ratio) = 0;
    virtual void showPlayerUI(bool flag) = 0;
};

}  // namespace TessaryIPTV::JS
