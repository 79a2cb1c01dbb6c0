#pragma once
// Hands out completions in the order their operations were issued, whatever order they finish
// in: an operation that finishes early waits for those issued before it. Single-threaded (the
// UI thread).

#include <coroutine>
#include <deque>
#include <exception>
#include <memory>
#include <string>

namespace platform::linux_backend {

class OrderedCompletions : public std::enable_shared_from_this<OrderedCompletions> {
public:
    struct Slot {
        std::coroutine_handle<> waiter;
        bool finished = false;
        std::string result;
        std::exception_ptr failure;
    };

    // A new slot at the end of the order.
    std::shared_ptr<Slot> Issue() {
        _slots.push_back(std::make_shared<Slot>());
        return _slots.back();
    }

    // Records the outcome, then resumes every waiter whose turn has come.
    void Finish(Slot& slot, std::string result, std::exception_ptr failure) {
        slot.finished = true;
        slot.result = std::move(result);
        slot.failure = std::move(failure);
        if (_resuming) return;
        _resuming = true;
        // A resumed waiter may issue again or drop the last owner of this object.
        const auto self = shared_from_this();
        while (!_slots.empty() && _slots.front()->finished) {
            const auto next = std::move(_slots.front());
            _slots.pop_front();
            if (next->waiter) next->waiter.resume();
        }
        _resuming = false;
    }

    // co_await Await(slot): suspends until the slot's turn, then answers its result or throws.
    struct Awaiter {
        std::shared_ptr<Slot> slot;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { slot->waiter = handle; }
        std::string await_resume() {
            if (slot->failure) std::rethrow_exception(slot->failure);
            return std::move(slot->result);
        }
    };
    static Awaiter Await(std::shared_ptr<Slot> slot) { return Awaiter{std::move(slot)}; }

private:
    std::deque<std::shared_ptr<Slot>> _slots;
    bool _resuming = false;
};

}  // namespace platform::linux_backend
