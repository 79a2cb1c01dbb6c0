#include "platform/linux/async/GLibDispatcher.h"

namespace platform::linux_backend {

namespace {

// The dispatcher's GSource: GLib allocates it with room for the owner after the base.
struct DispatcherSource {
    GSource base;
    GLibDispatcher* owner;
};

GLibDispatcher& OwnerOf(GSource* source) { return *reinterpret_cast<DispatcherSource*>(source)->owner; }

gboolean Prepare(GSource* source, gint* timeout) {
    *timeout = -1;
    return OwnerOf(source).HasWork();
}

gboolean Check(GSource* source) { return OwnerOf(source).HasWork(); }

gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
    OwnerOf(source).Drain();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs g_dispatcherFuncs = {Prepare, Check, Dispatch, nullptr, nullptr, nullptr};

}  // namespace

GLibDispatcher::GLibDispatcher(GMainContext* mainContext)
    : _uiThread(std::this_thread::get_id()),
      _context(RefMainContext(mainContext)),
      _source(Wrap<GSourcePtr>(g_source_new(&g_dispatcherFuncs, sizeof(DispatcherSource)), "g_source_new")) {
    reinterpret_cast<DispatcherSource*>(_source.get())->owner = this;
    g_source_set_priority(_source.get(), G_PRIORITY_DEFAULT);
    g_source_set_name(_source.get(), "TessaryPlay UI dispatcher");
    g_source_attach(_source.get(), _context.get());
    SyncContext::SetCurrent(this);
}

GLibDispatcher::~GLibDispatcher() {
    if (SyncContext::Current() == this) SyncContext::SetCurrent(nullptr);
}

void GLibDispatcher::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    g_main_context_wakeup(_context.get());
}

bool GLibDispatcher::IsUiThread() const { return std::this_thread::get_id() == _uiThread; }

bool GLibDispatcher::HasWork() const {
    std::lock_guard lock(_mutex);
    return !_queue.empty();
}

void GLibDispatcher::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_queue);
    }
    // Work posted while the batch runs waits for the next dispatch, after other sources had
    // their turn. The dispatcher is the UI thread's current context while the batch runs.
    ScopedSyncContext current(this);
    for (auto& work : batch) RunGuarded(work);
}

bool GLibDispatcher::Iterate(bool mayBlock) { return g_main_context_iteration(_context.get(), mayBlock); }

}  // namespace platform::linux_backend
