#pragma once
// The UI thread's dispatcher. Posting is FIFO at normal priority from any thread (the UI thread
// included), never runs inline, and never inside a script call. Work that throws never unwinds
// into the main loop: it reaches the unhandled-exception handler.

#include <exception>
#include <functional>
#include <mutex>

#include "platform/async/SyncContext.h"
#include "platform/async/Task.h"

namespace platform {

// `handled` starts false; left false, the process ends with a non-zero status.
using UnhandledExceptionHandler = std::function<void(const std::exception_ptr& error, bool& handled)>;

class IUiDispatcher : public SyncContext {
public:
    ~IUiDispatcher() override = default;

    virtual bool IsUiThread() const = 0;

    // Posts work and completes once it has returned (work that is itself asynchronous counts as
    // done at its first suspension). A throw inside work goes to the unhandled-exception
    // handler, never to the awaiter.
    Task<void> RunAsync(std::function<void()> work);

    // Runs work on the UI thread and waits for it: inline on the UI thread, else posted.
    void Send(std::function<void()> work) override;

    void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

protected:
    // Runs one posted item; what it throws goes to the handler.
    void RunGuarded(const std::function<void()>& work) noexcept;

private:
    void ReportUnhandled(const std::exception_ptr& error) noexcept;

    std::mutex _handlerMutex;
    UnhandledExceptionHandler _handler;
};

}  // namespace platform
