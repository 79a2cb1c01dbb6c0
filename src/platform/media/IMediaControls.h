#pragma once
// The system media controls of the app's view: the desktop's media overlay and the media keys.
// One object serves the whole view; every player that takes it shares it, so each update by one
// overwrites what another set, and each button press reaches every subscriber. They start
// enabled, with no button enabled, Closed, and showing nothing. A button is pressed only while
// both the controls and that button are enabled.
//
// Threads: the setters and getters are called from one thread at a time (the UI thread); the
// getters read back exactly what was set. Button presses arrive on the controls' own thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

// All five values are kept and read back; how the desktop shows them is the backend's mapping.
enum class MediaPlaybackStatus { Closed, Changing, Stopped, Playing, Paused };

enum class MediaButton { Play, Pause, Stop, Record, FastForward, Rewind, Next, Previous, ChannelUp, ChannelDown };

enum class MediaPlaybackType { Unknown, Music, Video, Image };

struct MusicDisplayProperties {
    std::string Title;
};

// What the controls display. Changes are staged: nothing shows until Update.
class IMediaDisplayUpdater {
public:
    virtual ~IMediaDisplayUpdater() = default;

    virtual void SetType(MediaPlaybackType type) = 0;
    virtual MediaPlaybackType Type() const = 0;
    // The music properties, present while the type is Music; null otherwise.
    virtual MusicDisplayProperties* MusicProperties() = 0;
    // This platform shows no thumbnail; the call keeps the system's sequence of steps.
    virtual void ClearThumbnail() = 0;
    // Back to the unknown type with no properties; shows once Update is called.
    virtual void ClearAll() = 0;
    // Shows the staged values.
    virtual void Update() = 0;
};

// Owns one button-pressed handler: destroying or resetting it unhooks the handler. Once Reset
// has returned the handler neither runs nor will run, so its captures may go. A handler may reset
// its own subscription while it runs.
class MediaButtonSubscription {
public:
    MediaButtonSubscription() = default;
    explicit MediaButtonSubscription(std::function<void()> unhook) : _unhook(std::move(unhook)) {}
    ~MediaButtonSubscription() { Reset(); }
    MediaButtonSubscription(MediaButtonSubscription&& other) noexcept : _unhook(std::exchange(other._unhook, {})) {}
    MediaButtonSubscription& operator=(MediaButtonSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _unhook = std::exchange(other._unhook, {});
        }
        return *this;
    }
    MediaButtonSubscription(const MediaButtonSubscription&) = delete;
    MediaButtonSubscription& operator=(const MediaButtonSubscription&) = delete;

    void Reset() noexcept {
        if (auto unhook = std::exchange(_unhook, {})) unhook();
    }
    explicit operator bool() const noexcept { return static_cast<bool>(_unhook); }

private:
    std::function<void()> _unhook;
};

class IMediaControls {
public:
    // Called on the controls' own thread: copy the button, post to the UI dispatcher, return.
    // A handler neither subscribes nor throws.
    using ButtonPressedHandler = std::function<void(MediaButton)>;

    virtual ~IMediaControls() = default;

    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetButtonEnabled(MediaButton button, bool enabled) = 0;
    virtual bool IsButtonEnabled(MediaButton button) const = 0;

    virtual void SetPlaybackStatus(MediaPlaybackStatus status) = 0;
    virtual MediaPlaybackStatus PlaybackStatus() const = 0;

    virtual IMediaDisplayUpdater& DisplayUpdater() = 0;

    // The subscription may outlive the controls; unhooking then does nothing.
    virtual MediaButtonSubscription SubscribeButtonPressed(ButtonPressedHandler handler) = 0;

    // The controls of the current view (defined by the platform's backend). Never fails: where
    // the desktop offers no media controls the answer keeps its values and shows nothing.
    static std::shared_ptr<IMediaControls> ForCurrentView();
};

}  // namespace platform
