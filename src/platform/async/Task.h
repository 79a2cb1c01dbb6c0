#pragma once
// Task<T>: the awaited asynchronous operation.
//
// Contract, relied on throughout the system:
// - Hot: the body starts at the call and runs synchronously up to its first suspension, where the
//   caller gets control back. A task nobody awaits (or whose Task object is dropped) still runs to
//   its end and then frees itself.
// - The awaiter resumes through the SyncContext that was current at its co_await (inline where
//   there was none, or where the task had already completed).
// - A failure in the body is rethrown at the co_await.
// - A Task is awaited at most once.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/async/SyncContext.h"

namespace platform {

template <typename T = void>
class Task;

namespace detail {

// Set once by the awaiter, read once by the task's final step. Lives in the awaiting frame,
// which stays suspended (so the memory stays valid) until the final step resumes it.
struct Waiter {
    std::coroutine_handle<> handle;
    SyncContext* context = nullptr;
};

// The promise's state word: one of these, or a Waiter*.
inline constexpr std::uintptr_t kRunning = 0;    // no waiter yet
inline constexpr std::uintptr_t kCompleted = 1;  // result or failure stored
inline constexpr std::uintptr_t kDetached = 2;   // the Task object is gone: free at the end

inline void ResumeThrough(SyncContext* context, std::coroutine_handle<> handle) {
    if (context)
        context->Post([handle] { handle.resume(); });
    else
        handle.resume();
}

class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            const std::uintptr_t previous = promise._state.exchange(kCompleted, std::memory_order_acq_rel);
            if (previous == kRunning) return std::noop_coroutine();
            if (previous == kDetached) {
                self.destroy();
                return std::noop_coroutine();
            }
            auto* waiter = reinterpret_cast<Waiter*>(previous);
            if (waiter->context) {
                auto handle = waiter->handle;
                waiter->context->Post([handle] { handle.resume(); });
                return std::noop_coroutine();
            }
            return waiter->handle;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    std::atomic<std::uintptr_t> _state{kRunning};
    std::exception_ptr _exception;
};

template <typename T>
class Promise : public PromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T TakeResult() {
        if (_exception) std::rethrow_exception(_exception);
        return std::move(*_value);
    }
    T& PeekResult() {
        if (_exception) std::rethrow_exception(_exception);
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class Promise<void> : public PromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() {
        if (_exception) std::rethrow_exception(_exception);
    }
    void PeekResult() { TakeResult(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    explicit Task(Handle handle) noexcept : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const noexcept { return static_cast<bool>(_handle); }

    // True once the body has ended, with a result or a failure.
    bool IsReady() const noexcept {
        return _handle && _handle.promise()._state.load(std::memory_order_acquire) == detail::kCompleted;
    }

    // The result of a task that IsReady(); rethrows its failure. For tests and synchronous
    // hand-offs; everything else awaits.
    decltype(auto) Result() {
        if (!IsReady()) throw std::logic_error("Task::Result on a task that has not completed");
        return _handle.promise().PeekResult();
    }

    struct Awaiter {
        Handle handle;
        detail::Waiter waiter;

        bool await_ready() const noexcept {
            return handle.promise()._state.load(std::memory_order_acquire) == detail::kCompleted;
        }
        bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
            waiter.handle = awaiting;
            waiter.context = SyncContext::Current();
            std::uintptr_t expected = detail::kRunning;
            // Fails only when the task completed in between: then go on inline.
            return handle.promise()._state.compare_exchange_strong(
                expected, reinterpret_cast<std::uintptr_t>(&waiter), std::memory_order_acq_rel,
                std::memory_order_acquire);
        }
        T await_resume() { return handle.promise().TakeResult(); }
    };

    Awaiter operator co_await() && noexcept { return Awaiter{_handle, {}}; }
    Awaiter operator co_await() & noexcept { return Awaiter{_handle, {}}; }

private:
    void Release() noexcept {
        if (!_handle) return;
        const std::uintptr_t previous =
            _handle.promise()._state.exchange(detail::kDetached, std::memory_order_acq_rel);
        if (previous == detail::kCompleted) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

namespace detail {
template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that has already completed with a value (or without one).
template <typename T>
Task<T> FromResult(T value) {
    co_return value;
}
inline Task<void> CompletedTask() { co_return; }

}  // namespace platform
