/*
 * Follows background and high-memory state from raised platform events, through the application
 * object, into the helper's process-wide flags and events. Entering and leaving the background set
 * one flag; usage and limit events set the other and, in the background, notify subscribers.
 * Because the flags are shared by the whole process, the fixture resets them around each test that
 * uses it. The last two tests call the helper directly, without an application.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/BackgroundHelper.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeApiInformation.h"
#include "support/LogCapture.h"
#include "support/ManualDispatcher.h"
#include "unit/host/HostFakes.h"

using TessaryIPTV::App;
using TessaryIPTV::Common::BackgroundHelper;
using TessaryIPTV::Common::EmptyEventArgs;
using Level = platform::AppMemoryUsageLevel;

namespace {

// The background events offered, before the application object is made.
struct BackgroundFeatures : tests::FakeApiInformationScope {
    // The base class is built first, so api can be used here.
    BackgroundFeatures() {
        api->Offer("Windows.UI.Xaml.Application/EnteredBackground");
        api->Offer("Windows.UI.Xaml.Application/LeavingBackground");
    }
};

// The application object over fakes, with the process-wide flags back at their start values.
struct BackgroundFixture {
    // This body runs after the members, app included, have been built, so the flags start at false
    // whatever construction did. The destructor resets them again for tests that use no fixture.
    BackgroundFixture() {
        BackgroundHelper::InBackground(false);
        BackgroundHelper::IsHighMemory(false);
    }
    ~BackgroundFixture() {
        BackgroundHelper::InBackground(false);
        BackgroundHelper::IsHighMemory(false);
    }
    tests::DeviceFacilitiesOverride device;
    // Has to stay above app: the App constructor asks for these features when it decides whether
    // to hook the background events.
    BackgroundFeatures features;
    tests::ManualDispatcher dispatcher;
    tests::CallLog log;
    tests::FakeApplication application{dispatcher, log};
    tests::FakeMemoryManager memory;
    App app{application, dispatcher, memory};
};

// Counts the calls of one of the helper's events while it lives.
class Subscriber {
public:
    using Add = BackgroundHelper::Token (*)(BackgroundHelper::Handler);
    using Remove = void (*)(BackgroundHelper::Token);
    // The callback holds a pointer to this object, so the object must stay where it is until the
    // destructor removes the token. A copy would share that token and remove it a second time.
    Subscriber(Add add, Remove remove, bool fail = false) : _remove(remove) {
        _token = add([this, fail](const void* sender, const EmptyEventArgs&) {
            // Counting comes before the throw, so a failing call is still seen in calls.
            ++calls;
            if (sender != nullptr) ++callsWithSender;
            if (fail) throw std::runtime_error("subscriber failed");
        });
    }
    ~Subscriber() { _remove(_token); }
    int calls = 0;
    int callsWithSender = 0;

private:
    Remove _remove;
    BackgroundHelper::Token _token;
};

}  // namespace

TEST(BackgroundState, HighMemoryInTheForegroundRaisesNothingNowOrLater) {
    BackgroundFixture f;
    Subscriber highMemory(&BackgroundHelper::add_HighMemoryUsage, &BackgroundHelper::remove_HighMemoryUsage);
    f.memory.level = Level::High;
    // The flag is set in the foreground too, but the event is not raised, and entering the
    // background afterwards does not make up for it.
    f.memory.RaiseUsageIncreased();
    EXPECT_TRUE(BackgroundHelper::IsHighMemory());
    f.application.RaiseEnteredBackground();
    EXPECT_TRUE(BackgroundHelper::InBackground());
    EXPECT_EQ(highMemory.calls, 0);
}

TEST(BackgroundState, HighMemoryInTheBackgroundCallsTheSubscriberOnceWithoutSender) {
    BackgroundFixture f;
    Subscriber highMemory(&BackgroundHelper::add_HighMemoryUsage, &BackgroundHelper::remove_HighMemoryUsage);
    f.application.RaiseEnteredBackground();
    f.memory.level = Level::High;
    f.memory.RaiseUsageIncreased();
    EXPECT_EQ(highMemory.calls, 1);
    EXPECT_EQ(highMemory.callsWithSender, 0);
    f.application.RaiseLeavingBackground();
    EXPECT_FALSE(BackgroundHelper::InBackground());
    // Back in the foreground, the same level raises no second event, so the count stays at 1.
    f.memory.RaiseUsageIncreased();
    EXPECT_EQ(highMemory.calls, 1);
}

TEST(BackgroundState, UsageLevelDecidesHighOrNormal) {
    struct Case {
        Level level;
        bool overLimitKnown;
        bool wasHigh;
        bool high;
    };
    // Each row starts from the opposite of the expected flag, so a handler that leaves the flag
    // alone fails in every row.
    const Case cases[] = {
        {Level::Low, true, true, false},       {Level::Medium, true, true, false},  // Medium after High clears
        {Level::High, true, false, true},      {Level::High, false, false, true},
        {Level::OverLimit, true, false, true}, {Level::OverLimit, false, true, false},  // unknown value: normal
    };
    for (const auto& c : cases) {
        BackgroundFixture f;
        // Offered after the App exists, so the feature has to be looked up when the usage event
        // arrives. An answer remembered from the constructor would treat OverLimit as unknown.
        if (c.overLimitKnown) f.features.api->Offer("Windows.System.AppMemoryUsageLevel/OverLimit");
        BackgroundHelper::IsHighMemory(c.wasHigh);
        f.memory.level = c.level;
        f.memory.RaiseUsageIncreased();
        EXPECT_EQ(BackgroundHelper::IsHighMemory(), c.high)
            << static_cast<int>(c.level) << " overLimitKnown=" << c.overLimitKnown;
    }
}

TEST(BackgroundState, LimitChangingCountsUsageAtTheNewLimitAsHighAndNeverClears) {
    struct Case {
        std::uint64_t usage;
        bool wasHigh;
        bool high;
    };
    const Case cases[] = {
        {1000, false, true},  // equal to the new limit
        {1001, false, true},
        {999, false, false},  // one byte below: only logged
        {999, true, true},    // a limit change never clears the flag
    };
    for (const auto& c : cases) {
        BackgroundFixture f;
        Subscriber highMemory(&BackgroundHelper::add_HighMemoryUsage, &BackgroundHelper::remove_HighMemoryUsage);
        // Subscribers are notified in the background only, so without this line the calls expected
        // below would not come.
        BackgroundHelper::InBackground(true);
        BackgroundHelper::IsHighMemory(c.wasHigh);
        f.memory.usage = c.usage;
        // The limit falls from 4000 to 1000, and usage is measured against the new one: 1000 is
        // high because reaching the limit counts, 999 is not.
        f.memory.RaiseLimitChanging(4000, 1000);
        EXPECT_EQ(BackgroundHelper::IsHighMemory(), c.high) << c.usage;
        // The event marks the change from normal to high. In the last row the flag is high before
        // and after, so nobody is called.
        EXPECT_EQ(highMemory.calls, c.high && !c.wasHigh ? 1 : 0) << c.usage;
    }
}

TEST(BackgroundState, FailingSubscriberKeepsTheFlagAndStaysInside) {
    BackgroundFixture f;
    tests::LogCapture log;
    {
        // The block ends this subscription before the second half, where a different event is
        // tested with a subscriber of its own.
        Subscriber failing(&BackgroundHelper::add_EnteredBackground, &BackgroundHelper::remove_EnteredBackground,
                           true);
        f.application.RaiseEnteredBackground();
        EXPECT_EQ(failing.calls, 1);
    }
    EXPECT_TRUE(BackgroundHelper::InBackground());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error in OnEnteredBackground Ex: subscriber failed"});
    EXPECT_EQ(f.dispatcher.Pending(), 0u);  // nothing reached the platform's handling

    Subscriber failingHigh(&BackgroundHelper::add_HighMemoryUsage, &BackgroundHelper::remove_HighMemoryUsage, true);
    // The background state entered above still holds, so the subscriber is called and throws. The
    // flag must read high all the same, and the exception is logged under the helper's method name
    // instead of reaching this test.
    BackgroundHelper::OnHighMemory(5);
    EXPECT_TRUE(BackgroundHelper::IsHighMemory());
    EXPECT_TRUE(log.Has("Error in OnHighMemory Ex: subscriber failed"));
}

TEST(BackgroundState, SubscribersAreCalledInOrderUntilRemoved) {
    std::vector<int> order;
    const auto first =
        BackgroundHelper::add_LeavingBackground([&](const void*, const EmptyEventArgs&) { order.push_back(1); });
    const auto second =
        BackgroundHelper::add_LeavingBackground([&](const void*, const EmptyEventArgs&) { order.push_back(2); });
    // The three raises give 1 and 2, then 2 alone once the first token is removed, then nothing,
    // hence {1, 2, 2}. Both lambdas refer to the local vector, so both tokens must be removed
    // before the test returns.
    BackgroundHelper::OnLeavingBackground();
    BackgroundHelper::remove_LeavingBackground(first);
    BackgroundHelper::OnLeavingBackground();
    BackgroundHelper::remove_LeavingBackground(second);
    BackgroundHelper::OnLeavingBackground();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(BackgroundState, UnusedFlagsReadFalseUnlessSet) {
    EXPECT_FALSE(BackgroundHelper::InReducingMemory());
    EXPECT_FALSE(BackgroundHelper::IsMemoryReduced());
    BackgroundHelper::IsMemoryReduced(true);
    EXPECT_TRUE(BackgroundHelper::IsMemoryReduced());
    EXPECT_FALSE(BackgroundHelper::InReducingMemory());
    // Put back by hand, since no fixture is used here and the flag would stay set for the rest of
    // the process.
    BackgroundHelper::IsMemoryReduced(false);
}
