#pragma once
// One player's libvlc lifetime: the instance and media player, the video view they render into,
// the event subscriptions, and the libvlc calls that run on the worker pool (the media change of
// a new play, the stop of a suspension, the release).
//
// The rule every caller follows, recording, casting and the media controls included: UI-thread
// work that calls libvlc first passes the gate (co_await PassGate() in the coroutine that makes
// the calls: a Task around it would resume its caller only later), and between passing it and its
// libvlc calls nothing is awaited. The gate is a one-slot semaphore that serves its waiters
// first in, first out, and an offloaded call holds the slot while it runs, so such work never
// runs beside an offloaded call and keeps the order in which it was queued. (libvlc 3's media
// reference count and most of its media player state are not safe to touch from two threads.)
//
// Used on the UI thread only; the worker-pool jobs hold their own references.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/AsyncSemaphore.h"
#include "platform/async/Task.h"
#include "platform/ui/IVideoView.h"
#include "player/VlcEventSubscription.h"
#include "player/VlcHandles.h"
#include "player/VlcReleases.h"

namespace TessaryIPTV::JS {

class VlcSession {
public:
    explicit VlcSession(std::shared_ptr<platform::IVideoView> view);
    // Blocks on nothing: drops the subscriptions, detaches the view and hands what is left to the
    // worker pool, as Release does. The releases still running go on there; the shutdown path
    // awaits them through VlcReleases::Process().
    ~VlcSession();
    VlcSession(const VlcSession&) = delete;
    VlcSession& operator=(const VlcSession&) = delete;

    // Makes the instance (options, then the user agent as application name and HTTP user agent)
    // and its media player, and attaches the view. Throws the failing step; what was made stays.
    void Open(const std::vector<std::string>& options, const std::string& userAgent);
    // One callback for the types, with data kept alive while subscribed.
    void Subscribe(const std::vector<libvlc_event_type_t>& types, libvlc_callback_t callback,
                   std::shared_ptr<const void> data);
    void Unsubscribe();
    const void* EventData() const noexcept { return _eventData.get(); }

    libvlc_instance_t* Instance() const noexcept { return _instance.get(); }
    libvlc_media_player_t* Player() const noexcept { return _player.get(); }
    // The instance or the media player, or a failure (Unavailable) when there is none.
    libvlc_instance_t* RequireInstance() const;
    libvlc_media_player_t* RequirePlayer() const;
    // Counts the media players made and released; work posted for one carries its value.
    std::uint64_t Generation() const noexcept { return _generation; }
    bool IsCurrent(std::uint64_t generation) const noexcept { return _player && generation == _generation; }

    // Completes once no offloaded libvlc call runs; see the rule above.
    struct PassAwaiter {
        platform::AsyncSemaphore* gate;
        platform::AsyncSemaphore::WaitAwaiter wait;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle) { return wait.await_suspend(handle); }
        void await_resume() const { gate->Release(); }
    };
    PassAwaiter PassGate() noexcept { return {&_gate, _gate.WaitAsync()}; }
    bool CallsDone() const { return _gate.CurrentCount() == 1; }

    // Sets media on the media player (off the UI thread unless no input runs), then, while later
    // libvlc work still waits, runs then. False, and then is skipped, when the media player was
    // released meanwhile.
    platform::Task<bool> ChangeMedia(VlcMedia media, std::function<void(libvlc_media_player_t*)> then);
    // Runs before on the UI thread once the gate is passed, then libvlc_media_player_stop on the
    // worker pool (it joins libvlc's threads: 0.5 s on a playing clip); nothing without a media
    // player.
    platform::Task<void> StopOffUiThread(std::function<void(libvlc_media_player_t*)> before);
    // Unsubscribes, detaches the view and hands the media player and the instance to the worker
    // pool, which stops and releases them. Nothing without a media player.
    void Release();
    // Runs release on the worker pool, counted with this session's releases (a renderer
    // discoverer's release joins its discovery thread). release owns what it gives back and does
    // not throw.
    void ReleaseOffUiThread(std::function<void()> release);
    // Completes once every release this session handed over has ended.
    platform::Task<void> WhenReleased() const { return VlcReleases::WhenIdle(_releases); }
    bool ReleasesIdle() const { return _releases->Idle(); }

private:
    void ReleaseOffUiThread(VlcPlayer player, VlcInstance instance);

    // Destroyed in reverse order: the subscriptions before their data, the media player before
    // its instance (all three handed to the worker pool first, see the destructor).
    std::shared_ptr<platform::IVideoView> _view;
    platform::AsyncSemaphore _gate{1, 1};
    std::shared_ptr<VlcReleases> _releases = std::make_shared<VlcReleases>();
    VlcInstance _instance;
    VlcPlayer _player;
    std::shared_ptr<const void> _eventData;
    std::unique_ptr<VlcEventSubscription> _events;
    std::uint64_t _generation = 0;
};

}  // namespace TessaryIPTV::JS
