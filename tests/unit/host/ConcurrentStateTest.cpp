/*
 * Puts the background events and the memory poller under real threads. The first test adds and
 * removes subscribers on four threads while a fifth keeps raising events; the second lets the
 * poller watch a changing fake usage and checks which thread its callback runs on. Both join or
 * stop their threads before the locals those threads use go away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/BackgroundHelper.h"
#include "platform/linux/ui/PolledMemoryManager.h"
#include "platform/system/SystemFacilities.h"
#include "support/DeviceMemoryInfoFake.h"

using TessaryIPTV::Common::BackgroundHelper;
using TessaryIPTV::Common::EmptyEventArgs;

TEST(ConcurrentState, SubscribersComeAndGoWhileEventsAreRaised) {
    constexpr int Rounds = 200;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) {
            BackgroundHelper::OnEnteredBackground();
            BackgroundHelper::OnLeavingBackground();
        }
    });
    std::vector<std::thread> subscribers;
    for (int t = 0; t < 4; ++t) {
        subscribers.emplace_back([&] {
            for (int i = 0; i < Rounds; ++i) {
                const auto token =
                    BackgroundHelper::add_EnteredBackground([&](const void*, const EmptyEventArgs&) { ++calls; });
                BackgroundHelper::remove_EnteredBackground(token);
            }
        });
    }
    // Subscribers are joined before the raiser is told to stop, so all 4 * 200 = 800 additions and
    // removals can overlap with events being raised.
    for (auto& thread : subscribers) thread.join();
    stop = true;
    raiser.join();

    // Every subscriber is gone: raising now calls nobody.
    const int before = calls.load();
    BackgroundHelper::OnEnteredBackground();
    EXPECT_EQ(calls.load(), before);
    // The last raise entered the background, and that flag is process-wide, so it is put back for
    // later tests.
    BackgroundHelper::InBackground(false);
}

TEST(ConcurrentState, MemoryPollerRaisesOnItsOwnThreadAndStops) {
    auto info = std::make_shared<tests::FakeMemoryInfo>();
    info->limit = 1000;
    // Installed before the manager is made and cleared after its block has ended, so the poller
    // reads the fake for its whole life.
    platform::SystemFacilities::SetMemoryInfoForTests(info);

    std::mutex mutex;
    std::condition_variable raised;
    std::thread::id raisedOn;
    int events = 0;
    {
        platform::linux_backend::PolledMemoryManager manager;
        manager.OnUsageIncreased([&] {
            std::lock_guard lock(mutex);
            raisedOn = std::this_thread::get_id();
            ++events;
            raised.notify_all();
        });
        manager.Start(std::chrono::milliseconds(1));
        // Keep moving the level until the poller has seen a change (its first reading is only
        // the baseline, so one change may fall before it).
        std::unique_lock lock(mutex);
        for (int i = 0; events == 0 && i < 100000; ++i) {
            info->usage = (i % 2 == 0) ? 900 : 100;
            // Waiting releases the mutex, which the callback needs before it can count. Usage
            // swings between 90% and 10% of the limit of 1000, changing after at most 5 ms without
            // an event.
            raised.wait_for(lock, std::chrono::milliseconds(5), [&] { return events > 0; });
        }
        ASSERT_GT(events, 0);
        EXPECT_NE(raisedOn, std::this_thread::get_id());
        // A callback still under way needs this mutex to finish; holding it across Stop could
        // leave both sides waiting for each other.
        lock.unlock();
        manager.Stop();
    }
    platform::SystemFacilities::SetMemoryInfoForTests(nullptr);
}
