/*
 * Keeps two sets of values: the published state, copied in and out under the mutex, and the staged
 * display values, which reach the published state only through Update. Setters pass through
 * ApplyChange, which hands the state before and after to a hook; a press is checked against a
 * snapshot and then raised on the event.
 */
#include "platform/linux/media/MediaControlsState.h"

#include <utility>

namespace platform::linux_backend {

MediaControlsState::MediaControlsState() : _buttonPressed(std::make_shared<MediaButtonEvent>()) {}

// The hook runs after the lock is released, so an override may call Snapshot, which takes the same
// non-recursive mutex. It also runs when the value set equals the old one; an override tells by
// comparing the two copies.
template <typename Mutation>
void MediaControlsState::ApplyChange(Mutation&& mutate) {
    MediaControlsSnapshot before;
    MediaControlsSnapshot after;
    {
        std::lock_guard lock(_mutex);
        before = _state;
        mutate(_state);
        after = _state;
    }
    OnStateChanged(before, after);
}

void MediaControlsState::SetEnabled(bool enabled) {
    ApplyChange([enabled](MediaControlsSnapshot& state) { state.enabled = enabled; });
}

bool MediaControlsState::IsEnabled() const {
    std::lock_guard lock(_mutex);
    return _state.enabled;
}

void MediaControlsState::SetButtonEnabled(MediaButton button, bool enabled) {
    ApplyChange([button, enabled](MediaControlsSnapshot& state) {
        state.buttons[static_cast<std::size_t>(button)] = enabled;
    });
}

bool MediaControlsState::IsButtonEnabled(MediaButton button) const {
    std::lock_guard lock(_mutex);
    return _state.buttons[static_cast<std::size_t>(button)];
}

void MediaControlsState::SetPlaybackStatus(MediaPlaybackStatus status) {
    ApplyChange([status](MediaControlsSnapshot& state) { state.status = status; });
}

MediaPlaybackStatus MediaControlsState::PlaybackStatus() const {
    std::lock_guard lock(_mutex);
    return _state.status;
}

MediaButtonSubscription MediaControlsState::SubscribeButtonPressed(ButtonPressedHandler handler) {
    return _buttonPressed->Subscribe(std::move(handler));
}

MediaControlsSnapshot MediaControlsState::Snapshot() const {
    std::lock_guard lock(_mutex);
    return _state;
}

bool MediaControlsState::PressButton(MediaButton button) {
    // The check works on a copy, so no state lock is held while the handlers run and they may call
    // the setters.
    if (!Snapshot().Offers(button)) return false;
    _buttonPressed->Raise(button);
    return true;
}

void MediaControlsState::OnStateChanged(const MediaControlsSnapshot&, const MediaControlsSnapshot&) {}

void MediaControlsState::OnDisplayUpdated(const MediaControlsSnapshot&) {}

MusicDisplayProperties* MediaControlsState::MusicProperties() {
    // Null until SetType has chosen Music, and again after ClearAll.
    return _stagedType == MediaPlaybackType::Music ? &_stagedMusic : nullptr;
}

void MediaControlsState::ClearAll() {
    // Only the staged side is reset; the published title stays until the next Update.
    _stagedType = MediaPlaybackType::Unknown;
    _stagedMusic = {};
}

void MediaControlsState::Update() {
    MediaControlsSnapshot after;
    {
        std::lock_guard lock(_mutex);
        _state.displayType = _stagedType;
        // Only music carries a title on this platform's controls.
        _state.displayTitle = _stagedType == MediaPlaybackType::Music ? _stagedMusic.Title : std::string();
        after = _state;
    }
    OnDisplayUpdated(after);
}

}  // namespace platform::linux_backend
