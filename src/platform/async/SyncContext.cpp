/*
 * Holds the current context in a thread-local pointer, null until SetCurrent runs on that thread;
 * the pointer does not own it.
 */
#include "platform/async/SyncContext.h"

namespace platform {

namespace {
thread_local SyncContext* t_current = nullptr;
}

void SyncContext::Send(std::function<void()> work) { work(); }

SyncContext* SyncContext::Current() noexcept { return t_current; }

void SyncContext::SetCurrent(SyncContext* context) noexcept { t_current = context; }

}  // namespace platform
