#include "platform/linux/async/GLibDispatcher.h"

#include <glib.h>

namespace platform::linux_backend {

struct GLibDispatcher::Source {
    GSource base;
    GLibDispatcher* owner;

    static gboolean Prepare(GSource* source, gint* timeout) {
        *timeout = -1;
        return reinterpret_cast<Source*>(source)->owner->HasWork();
    }
    static gboolean Check(GSource* source) { return reinterpret_cast<Source*>(source)->owner->HasWork(); }
    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
        reinterpret_cast<Source*>(source)->owner->Drain();
        return G_SOURCE_CONTINUE;
    }
};

namespace {
GSourceFuncs g_dispatcherFuncs = {
    GLibDispatcher::Source::Prepare, GLibDispatcher::Source::Check, GLibDispatcher::Source::Dispatch,
    nullptr, nullptr, nullptr};
}

GLibDispatcher::GLibDispatcher(void* mainContext)
    : _uiThread(std::this_thread::get_id()),
      _context(g_main_context_ref(mainContext ? static_cast<GMainContext*>(mainContext) : g_main_context_default())) {
    GSource* source = g_source_new(&g_dispatcherFuncs, sizeof(Source));
    _source = reinterpret_cast<Source*>(source);
    _source->owner = this;
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_name(source, "TessaryPlay UI dispatcher");
    g_source_attach(source, static_cast<GMainContext*>(_context));
    SyncContext::SetCurrent(this);
}

GLibDispatcher::~GLibDispatcher() {
    if (SyncContext::Current() == this) SyncContext::SetCurrent(nullptr);
    GSource* source = reinterpret_cast<GSource*>(_source);
    g_source_destroy(source);
    g_source_unref(source);
    g_main_context_unref(static_cast<GMainContext*>(_context));
}

void GLibDispatcher::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }
    g_main_context_wakeup(static_cast<GMainContext*>(_context));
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

bool GLibDispatcher::Iterate(bool mayBlock) {
    return g_main_context_iteration(static_cast<GMainContext*>(_context), mayBlock);
}

}  // namespace platform::linux_backend
