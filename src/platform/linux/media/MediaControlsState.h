#pragma once
// What the media controls have been told, kept for reading back and for the backend that shows
// it. The setters and the display updater run on one thread (the UI thread); Snapshot and
// PressButton may run on any thread. A backend overrides the two hooks to publish changes.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/linux/media/MediaButtonEvent.h"
#include "platform/media/IMediaControls.h"

namespace platform::linux_backend {

inline constexpr std::size_t kMediaButtonCount = static_cast<std::size_t>(MediaButton::ChannelDown) + 1;

// The published side: the flags and status as set, and the display as of the last Update.
struct MediaControlsSnapshot {
    // As the controls of a view start: on, with no button enabled, closed, showing nothing.
    bool enabled = true;
    std::array<bool, kMediaButtonCount> buttons{};
    MediaPlaybackStatus status = MediaPlaybackStatus::Closed;
    MediaPlaybackType displayType = MediaPlaybackType::Unknown;
    std::string displayTitle;  // empty when the shown item has none

    // Whether the desktop offers the button: the controls and the button are both enabled.
    bool Offers(MediaButton button) const { return enabled && buttons[static_cast<std::size_t>(button)]; }
};

class MediaControlsState : public IMediaControls, private IMediaDisplayUpdater {
public:
    MediaControlsState();

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void SetButtonEnabled(MediaButton button, bool enabled) override;
    bool IsButtonEnabled(MediaButton button) const override;
    void SetPlaybackStatus(MediaPlaybackStatus status) override;
    MediaPlaybackStatus PlaybackStatus() const override;
    IMediaDisplayUpdater& DisplayUpdater() override { return *this; }
    MediaButtonSubscription SubscribeButtonPressed(ButtonPressedHandler handler) override;

    MediaControlsSnapshot Snapshot() const;
    // A press as the desktop delivers it: raised on the calling thread, and only for a button the
    // controls offer. Answers whether it was raised.
    bool PressButton(MediaButton button);

protected:
    // Called on the setter's thread after a setter changed something.
    virtual void OnStateChanged(const MediaControlsSnapshot& before, const MediaControlsSnapshot& after);
    // Called on the updater's thread after every Update, changed or not.
    virtual void OnDisplayUpdated(const MediaControlsSnapshot& after);

    // The display updater, reached through DisplayUpdater().
    void SetType(MediaPlaybackType type) override { _stagedType = type; }
    MediaPlaybackType Type() const override { return _stagedType; }
    MusicDisplayProperties* MusicProperties() override;
    void ClearThumbnail() override {}
    void ClearAll() override;
    void Update() override;

private:
    template <typename Mutation>
    void ApplyChange(Mutation&& mutate);

    mutable std::mutex _mutex;
    MediaControlsSnapshot _state;  // guarded by _mutex
    // Staged display values: touched only on the updater's thread, published by Update.
    MediaPlaybackType _stagedType = MediaPlaybackType::Unknown;
    MusicDisplayProperties _stagedMusic;
    std::shared_ptr<MediaButtonEvent> _buttonPressed;
};

}  // namespace platform::linux_backend
