/*
 * Runs one libvlc instance and its media player from Open to Release. Media changes and stops
 * first take a slot of the gate, then work on a player reference of their own, on the worker pool
 * where libvlc may block. Release does not wait for the gate: it detaches events and view, raises
 * the generation and hands both handles to the pool. A media change that was under way on the pool
 * then finds its generation outdated and starts nothing. Handed-over releases are counted per
 * session and per process, so their end can be awaited.
 */
#include "player/VlcSession.h"

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"

namespace TessaryIPTV::JS {

namespace {

// A media change on the worker pool. It holds its own references and gives them back there, so
// the UI thread never releases a player's last reference.
struct MediaChange {
    VlcPlayer player;
    VlcMedia media;

    void Run() {
        libvlc_media_player_set_media(player.get(), media.get());
        // Given back explicitly because the waiting coroutine shares this object: left to the
        // destructor, the references could end on the coroutine's thread.
        media.reset();
        player.reset();
    }
};

// Nothing to stop: changing the media returns at once.
bool HasNoInput(libvlc_media_player_t* player) {
    switch (libvlc_media_player_get_state(player)) {
        case libvlc_NothingSpecial:
        case libvlc_Stopped:
        case libvlc_Error: return true;
        // Playing, paused and ended players all count as having an input, so their media change
        // goes to the pool.
        default: return false;
    }
}

// Holds a taken slot of the gate until the scope ends.
class GateSlot {
public:
    explicit GateSlot(platform::AsyncSemaphore& gate) : _gate(gate) {}
    // Runs on co_return and on a throw alike, so a failed operation does not keep the gate taken.
    ~GateSlot() { _gate.Release(); }
    GateSlot(const GateSlot&) = delete;
    GateSlot& operator=(const GateSlot&) = delete;

private:
    platform::AsyncSemaphore& _gate;
};

}  // namespace

VlcSession::VlcSession(std::shared_ptr<platform::IVideoView> view) : _view(std::move(view)) {}

VlcSession::~VlcSession() {
    Release();
    // An instance whose media player could not be made.
    if (_instance) ReleaseOffUiThread(nullptr, std::move(_instance));
}

void VlcSession::Open(const std::vector<std::string>& options, const std::string& userAgent) {
    std::vector<const char*> arguments;
    arguments.reserve(options.size());
    for (const auto& option : options) arguments.push_back(option.c_str());
    _instance = Wrap<VlcInstance>(libvlc_new(static_cast<int>(arguments.size()), arguments.data()), "libvlc_new");
    libvlc_set_user_agent(_instance.get(), userAgent.c_str(), userAgent.c_str());
    // When this step throws, _instance stays set and _player empty; Release then returns early,
    // and the destructor hands the instance over by itself.
    _player = Wrap<VlcPlayer>(libvlc_media_player_new(_instance.get()), "libvlc_media_player_new");
    // Work that remembers this number can tell after an await whether its player is still the one
    // in use.
    ++_generation;
    if (_view) _view->Attach(_player.get());
}

void VlcSession::Subscribe(const std::vector<libvlc_event_type_t>& types, libvlc_callback_t callback,
                           std::shared_ptr<const void> data) {
    if (!_player) return;
    // A second call replaces the first: the old callback is detached before its data is let go.
    Unsubscribe();
    // Stored before attaching, since the callback may run with this pointer as soon as it is
    // attached.
    _eventData = std::move(data);
    _events = std::make_unique<VlcEventSubscription>(libvlc_media_player_event_manager(_player.get()), types, callback,
                                                     const_cast<void*>(_eventData.get()));
}

void VlcSession::Unsubscribe() {
    // Events go first: until they are detached, a running callback may still use the data.
    _events.reset();
    _eventData.reset();
}

libvlc_instance_t* VlcSession::RequireInstance() const {
    if (!_instance) throw platform::Error(platform::ErrorKind::Unavailable, "no libvlc instance");
    return _instance.get();
}

libvlc_media_player_t* VlcSession::RequirePlayer() const {
    if (!_player) throw platform::Error(platform::ErrorKind::Unavailable, "no libvlc media player");
    return _player.get();
}

platform::Task<bool> VlcSession::ChangeMedia(VlcMedia media, std::function<void(libvlc_media_player_t*)> then) {
    co_await _gate.WaitAsync();
    GateSlot slot(_gate);
    const std::uint64_t generation = _generation;
    // A release while this waited for the gate makes RequirePlayer throw. The extra reference
    // keeps the player alive if one comes during the change, and the shared pointer makes the job
    // copyable, as std::function demands.
    const auto change = std::make_shared<MediaChange>(MediaChange{RetainPlayer(RequirePlayer()), std::move(media)});
    if (HasNoInput(change->player.get())) {
        // Fine on the calling thread: _player still holds a reference, so the one Run gives back
        // is not the last.
        change->Run();
    } else {
        const std::function<void()> job = [change] { change->Run(); };
        co_await platform::RunOnWorkerPool(job);
        if (!IsCurrent(generation)) co_return false;  // released meanwhile: nothing to start
    }
    then(_player.get());
    co_return true;
}

platform::Task<void> VlcSession::StopOffUiThread(std::function<void(libvlc_media_player_t*)> before) {
    co_await _gate.WaitAsync();
    GateSlot slot(_gate);
    if (!_player) co_return;
    before(_player.get());
    // A Release during the stop empties _player, but this reference keeps the handle valid until
    // the stop returns. No generation is checked afterwards; RestartForRecording does that itself.
    const auto stop = std::make_shared<VlcPlayer>(RetainPlayer(_player.get()));
    const std::function<void()> job = [stop] {
        libvlc_media_player_stop(stop->get());
        stop->reset();
    };
    co_await platform::RunOnWorkerPool(job);
}

void VlcSession::Release() {
    if (!_player) return;
    Unsubscribe();
    if (_view) _view->Detach(_player.get());
    VlcPlayer player = std::move(_player);
    // Raised on release as well as in Open, so waiting work sees the change even if no new player
    // follows.
    ++_generation;
    ReleaseOffUiThread(std::move(player), std::move(_instance));
}

void VlcSession::ReleaseOffUiThread(std::function<void()> release) {
    // The job holds both counts by shared pointer, so it can still report its end after the
    // session is destroyed.
    auto session = _releases;
    auto process = VlcReleases::Process();
    // Counted before posting: a quick job could otherwise call End on a count of zero, which
    // throws, or a waiter could find the count idle with the release still queued.
    session->Begin();
    process->Begin();
    platform::WorkerPool::Default().Post([release = std::move(release), session, process]() mutable {
        release();
        release = nullptr;  // what it owned goes here, on the pool
        session->End();
        process->End();
    });
}

void VlcSession::ReleaseOffUiThread(VlcPlayer player, VlcInstance instance) {
    struct Job {
        VlcPlayer player;
        VlcInstance instance;
        std::shared_ptr<VlcReleases> session;
        std::shared_ptr<VlcReleases> process;
    };
    auto job = std::make_shared<Job>(Job{std::move(player), std::move(instance), _releases, VlcReleases::Process()});
    // Both counts rise before the job is posted, as in the other overload.
    job->session->Begin();
    job->process->Begin();
    platform::WorkerPool::Default().Post([job] {
        // libvlc's stop and release join its threads: never on the UI thread, never in a callback.
        if (job->player) {
            if (libvlc_media_player_is_playing(job->player.get())) libvlc_media_player_stop(job->player.get());
            job->player.reset();
        }
        // Given back after the player, so the instance outlasts the player's own shutdown.
        job->instance.reset();
        // Reported once both handles are given back, so whoever awaits the count resumes after
        // libvlc's calls have returned.
        job->session->End();
        job->process->End();
    });
}

}  // namespace TessaryIPTV::JS
