// The button-pressed event: order of handlers, unhooking (also from inside a handler and after
// the event is gone), a failing handler, and an unhook that waits for a running handler.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/media/MediaButtonEvent.h"

using platform::MediaButton;
using platform::MediaButtonSubscription;
using platform::linux_backend::MediaButtonEvent;

namespace {

TEST(MediaButtonEventTest, HandlersHearEachPressInSubscriptionOrderUntilUnhooked) {
    // The subscriptions and the vector are locals of the test, and the handlers push into the
    // vector by reference, so presses are raised only while it is in scope.
    const auto event = std::make_shared<MediaButtonEvent>();
    std::vector<std::string> heard;
    auto first = event->Subscribe([&](MediaButton) { heard.push_back("first"); });
    auto second = event->Subscribe([&](MediaButton) { heard.push_back("second"); });
    // Moving hands the hook over without unhooking it: first turns empty, moved now holds it, and
    // the handler keeps its place ahead of the second one.
    MediaButtonSubscription moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);

    event->Raise(MediaButton::Play);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    heard.clear();
    moved.Reset();
    moved.Reset();  // a second reset does nothing
    event->Raise(MediaButton::Pause);
    EXPECT_EQ(heard, std::vector<std::string>{"second"});

    heard.clear();
    second = MediaButtonSubscription();  // assigning over a subscription unhooks it
    event->Raise(MediaButton::Pause);
    EXPECT_TRUE(heard.empty());
}

TEST(MediaButtonEventTest, AHandlerMayUnhookItselfOrALaterOne) {
    const auto event = std::make_shared<MediaButtonEvent>();
    std::vector<std::string> heard;
    MediaButtonSubscription self;
    MediaButtonSubscription later;
    // The lambda captures self and later by reference while both are still empty. They are filled
    // by the assignments before the first Raise, so the handler finds live subscriptions to reset.
    self = event->Subscribe([&](MediaButton) {
        heard.push_back("self");
        self.Reset();
        later.Reset();
    });
    later = event->Subscribe([&](MediaButton) { heard.push_back("later"); });
    const auto stays = event->Subscribe([&](MediaButton) { heard.push_back("stays"); });

    // On the first press self runs, then unhooks itself and later. The turn of later has not come
    // yet, so it is skipped although it was hooked when the press began. The second press reaches
    // stays alone.
    event->Raise(MediaButton::Play);
    event->Raise(MediaButton::Play);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "stays", "stays"}));
}

TEST(MediaButtonEventTest, ASubscriptionMayOutliveTheEvent) {
    auto event = std::make_shared<MediaButtonEvent>();
    auto subscription = event->Subscribe([](MediaButton) {});
    // This drops the sole shared owner, so the event is gone while the subscription is still held.
    // Reset must then do no more than empty the subscription.
    event.reset();
    subscription.Reset();
    EXPECT_FALSE(subscription);
}

TEST(MediaButtonEventTest, AFailingHandlerDoesNotSilenceTheOthers) {
    const auto event = std::make_shared<MediaButtonEvent>();
    int heard = 0;
    const auto failing = event->Subscribe([](MediaButton) { throw std::runtime_error("broken handler"); });
    const auto other = event->Subscribe([&](MediaButton) { ++heard; });
    // The failing handler is first in order, so a count of 1 shows that Raise went on to the other
    // one before it let the exception out to its caller.
    EXPECT_THROW(event->Raise(MediaButton::Play), std::runtime_error);
    EXPECT_EQ(heard, 1);
    // The event is still usable, and unhooking still works from this thread.
    auto late = event->Subscribe([&](MediaButton) { heard += 10; });
    // Were late still hooked at the next press, the count would be 12 instead of 2.
    late.Reset();
    EXPECT_THROW(event->Raise(MediaButton::Play), std::runtime_error);
    EXPECT_EQ(heard, 2);
}

TEST(MediaButtonEventTest, UnhookingWaitsForTheRunningHandler) {
    const auto event = std::make_shared<MediaButtonEvent>();
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> returned{false};
    auto released = release.get_future();
    auto subscription = event->Subscribe([&](MediaButton) {
        entered.set_value();
        released.wait();
        returned = true;
    });
    std::thread pressing([&] { event->Raise(MediaButton::Pause); });
    // The unhooking thread starts once the handler is known to be inside. Whether its Reset comes
    // before or after the release, returned must be true when Reset comes back.
    entered.get_future().wait();
    std::thread unhooking([&] {
        subscription.Reset();
        EXPECT_TRUE(returned.load()) << "the handler was still running when Reset returned";
    });
    // The release comes before the joins: Reset may be blocked until the handler ends, and the
    // handler waits for this value, so joining first would hang.
    release.set_value();
    unhooking.join();
    pressing.join();
}

}  // namespace
