/*
 * Checks the coroutine Task and what is built on it: the worker pool, the semaphore and the delay.
 * A task starts inside the call that makes it and runs to its first suspension. With a
 * ManualDispatcher alive on the test thread, continuations wait in its queue until RunAll; without
 * one they run on the thread that completes the awaited work. Tests therefore either pump in a
 * loop or wait on a thread or latch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/AsyncSemaphore.h"
#include "platform/async/Delay.h"
#include "platform/async/Task.h"
#include "platform/async/WorkerPool.h"
#include "support/ManualDispatcher.h"

using platform::Task;

namespace {

// Suspends until Resume() is called, from any thread.
struct Gate {
    // Holds one coroutine at a time; a second Wait would overwrite the first handle.
    std::coroutine_handle<> waiting;
    struct Awaiter {
        Gate* gate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiting = h; }
        void await_resume() const noexcept {}
    };
    Awaiter Wait() noexcept { return {this}; }
    // The coroutine runs on the caller's thread, inside this call. The handle is cleared first, so
    // a coroutine that waits on the gate again stores its new handle without it being wiped. One
    // must be waiting: resuming a null handle is undefined.
    void Resume() { std::exchange(waiting, {}).resume(); }
};

// Both references are kept in the coroutine frame, so the gate and the trace must outlive the last
// resume.
Task<int> WaitOnGate(Gate& gate, std::vector<std::string>& trace) {
    trace.push_back("started");
    co_await gate.Wait();
    trace.push_back("resumed");
    co_return 7;
}

}  // namespace

TEST(Task, StartsAtTheCallAndRunsToItsFirstSuspension) {
    std::vector<std::string> trace;
    Gate gate;
    auto task = WaitOnGate(gate, trace);
    EXPECT_EQ(trace, std::vector<std::string>{"started"});
    EXPECT_FALSE(task.IsReady());
    gate.Resume();
    ASSERT_TRUE(task.IsReady());
    EXPECT_EQ(task.Result(), 7);
}

TEST(Task, DroppedTaskStillRunsToItsEnd) {
    std::vector<std::string> trace;
    Gate gate;
    { auto task = WaitOnGate(gate, trace); }
    // The gate still holds the handle after the task object is gone, so dropping a task must not
    // destroy a suspended frame.
    gate.Resume();  // the frame frees itself at the end (LeakSanitizer checks)
    EXPECT_EQ(trace, (std::vector<std::string>{"started", "resumed"}));
}

TEST(Task, FailureIsRethrownAtTheAwait) {
    // The co_return after the throw is never reached, but it makes this a coroutine, so the
    // exception is stored in the task instead of leaving the call.
    auto failing = []() -> Task<int> {
        throw std::runtime_error("boom");
        co_return 0;
    };
    auto outer = [&]() -> Task<std::string> {
        try {
            co_await failing();
        } catch (const std::runtime_error& ex) {
            co_return std::string(ex.what());
        }
        co_return "no failure";
    };
    auto task = outer();
    ASSERT_TRUE(task.IsReady());
    EXPECT_EQ(task.Result(), "boom");
}

TEST(Task, ContinuationResumesThroughTheAwaitingContext) {
    tests::ManualDispatcher ui;
    std::thread::id resumedOn;
    bool finished = false;
    auto body = [&]() -> Task<void> {
        int value = co_await platform::RunOnWorkerPool([] { return 41; });
        resumedOn = std::this_thread::get_id();
        EXPECT_EQ(value, 41);
        finished = true;
    };
    auto task = body();
    // The continuation waits in the UI queue until the test pumps it.
    while (!finished) {
        ui.RunAll();
        std::this_thread::yield();
    }
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Task, WithoutContextContinuationRunsInline) {
    Gate gate;
    std::thread::id resumedOn;
    auto body = [&]() -> Task<void> {
        co_await gate.Wait();
        resumedOn = std::this_thread::get_id();
    };
    auto task = body();
    // With no dispatcher here, the rest of the body runs on this second thread. The join makes its
    // write to resumedOn visible before the check.
    std::thread other([&] { gate.Resume(); });
    other.join();
    EXPECT_NE(resumedOn, std::this_thread::get_id());
    EXPECT_TRUE(task.IsReady());
}

TEST(WorkerPool, ManyConcurrentRunsAllComplete) {
    platform::WorkerPool pool(4);
    std::atomic<int> sum{0};
    std::vector<Task<void>> tasks;
    std::latch done(200);
    for (int i = 0; i < 200; ++i) {
        // State is passed as parameters, which live in the coroutine frame. Captures would live in
        // this temporary closure, which is gone at the end of the statement while the coroutine
        // may still be suspended.
        tasks.push_back([](platform::WorkerPool& p, int n, std::atomic<int>& s, std::latch& l) -> Task<void> {
            auto run = p.Run([n] { return n; });
            int v = co_await std::move(run);
            s += v;
            l.count_down();
        }(pool, i, sum, done));
    }
    // Blocking is possible because no context is current: continuations do not need this thread.
    // Each adds to the sum before counting down, so the total is complete: 0 + 1 + ... + 199 =
    // 19900.
    done.wait();
    EXPECT_EQ(sum.load(), 199 * 200 / 2);
}

TEST(AsyncSemaphore, OneSlotServesWaitersInOrder) {
    tests::ManualDispatcher ui;
    platform::AsyncSemaphore semaphore(1, 1);
    std::vector<int> order;
    auto user = [&](int id) -> Task<void> {
        co_await semaphore.WaitAsync();
        order.push_back(id);
    };
    // The users never release; the test does it for them, one step at a time. A release passes the
    // slot to the next waiter, whose continuation is queued and needs RunAll.
    auto first = user(1);   // takes the slot at once
    auto second = user(2);  // waits
    auto third = user(3);   // waits
    EXPECT_EQ(order, std::vector<int>{1});
    semaphore.Release();
    ui.RunAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    semaphore.Release();
    ui.RunAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Nobody waits now, so the count returns to its maximum of 1, and one more release is refused.
    semaphore.Release();
    EXPECT_EQ(semaphore.CurrentCount(), 1);
    EXPECT_THROW(semaphore.Release(), std::logic_error);
}

TEST(Delay, ResumesNoEarlierThanAskedThroughTheContext) {
    tests::ManualDispatcher ui;
    bool finished = false;
    // Taken before the delay starts, so the measured time cannot come out shorter than the delay
    // itself.
    const auto start = std::chrono::steady_clock::now();
    auto body = [&]() -> Task<void> {
        co_await platform::Delay(std::chrono::milliseconds(30));
        finished = true;
    };
    auto task = body();
    while (!finished) {
        ui.RunAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}
