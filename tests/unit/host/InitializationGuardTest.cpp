/*
 * Checks with real threads that InitializationGuard runs its callable once, makes others wait for
 * it, and goes back to NotRun when it throws. The callables spin on atomics that the test threads
 * set, which forces the overlap instead of leaving it to timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/InitializationGuard.h"

using TessaryIPTV::InitializationGuard;

TEST(InitializationGuard, ThreadsEnteringTogetherRunItOnceAndReturnAfterIt) {
    constexpr int Threads = 8;
    std::atomic<int> runs{0};
    std::atomic<bool> finished{false};
    std::atomic<int> arrived{0};
    InitializationGuard guard([&] {
        ++runs;
        // Stay in the running state until every other thread has at least arrived at the guard.
        while (arrived.load() < Threads) std::this_thread::yield();
        finished = true;
    });
    std::atomic<int> returnedEarly{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) {
        threads.emplace_back([&] {
            // Has to come before Ensure: the callable waits for all 8 arrivals, so threads blocked
            // inside Ensure without having counted would hang the test.
            ++arrived;
            guard.Ensure();
            // The callable sets finished as its last step, so false here means that Ensure
            // returned during the run.
            if (!finished.load()) ++returnedEarly;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(returnedEarly, 0);
    EXPECT_EQ(guard.State(), InitializationGuard::Done);
}

TEST(InitializationGuard, FailureStoresNotRunAndTheNextCallerRetries) {
    int runs = 0;
    InitializationGuard guard([&] {
        // Throws on run 1 and succeeds on run 2. The third Ensure finds Done and adds no run,
        // hence the final count of 2.
        if (++runs == 1) throw std::runtime_error("first run fails");
    });
    EXPECT_THROW(guard.Ensure(), std::runtime_error);
    EXPECT_EQ(guard.State(), InitializationGuard::NotRun);
    guard.Ensure();
    EXPECT_EQ(guard.State(), InitializationGuard::Done);
    guard.Ensure();
    EXPECT_EQ(runs, 2);
}

TEST(InitializationGuard, AWaiterOnAFailingRunTakesItsOwnTurn) {
    std::atomic<int> runs{0};
    std::atomic<bool> waiterArrived{false};
    InitializationGuard guard([&] {
        if (++runs == 1) {
            while (!waiterArrived.load()) std::this_thread::yield();
            throw std::runtime_error("first run fails");
        }
    });
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // process.
    std::thread first([&] { EXPECT_THROW(guard.Ensure(), std::runtime_error); });
    while (guard.State() != InitializationGuard::Running) std::this_thread::yield();
    // Started once the state is Running, so the other thread is sure to own the failing run.
    // Whether this one enters Ensure before or after the failure, it makes run 2.
    std::thread waiter([&] {
        waiterArrived = true;
        guard.Ensure();  // must not wait forever on the failed run
    });
    first.join();
    waiter.join();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(guard.State(), InitializationGuard::Done);
}
