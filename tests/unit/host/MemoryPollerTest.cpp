/*
 * Drives PolledMemoryManager by hand: a test sets the figures in a fake, calls Poll and checks
 * which handlers ran. Poll compares the new reading with the previous one, so what it raises
 * depends on the polls before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/ui/PolledMemoryManager.h"
#include "platform/system/SystemFacilities.h"
#include "support/DeviceMemoryInfoFake.h"

using platform::linux_backend::PolledMemoryManager;

namespace {

// The process's memory figures replaced for one test.
struct MemoryFigures {
    MemoryFigures() : info(std::make_shared<tests::FakeMemoryInfo>()) {
        info->limit = 1000;
        platform::SystemFacilities::SetMemoryInfoForTests(info);
    }
    // Takes the fake out again, so that later tests do not read its figures.
    ~MemoryFigures() { platform::SystemFacilities::SetMemoryInfoForTests(nullptr); }
    std::shared_ptr<tests::FakeMemoryInfo> info;
};

struct Recorder {
    // The handlers capture this object's address, so it has to stay in place and alive for as long
    // as the manager is polled.
    explicit Recorder(PolledMemoryManager& manager) {
        manager.OnUsageIncreased([this] { events.push_back("usage"); });
        manager.OnLimitChanging([this](std::uint64_t oldLimit, std::uint64_t newLimit) {
            events.push_back("limit " + std::to_string(oldLimit) + "->" + std::to_string(newLimit));
        });
    }
    std::vector<std::string> events;
};

}  // namespace

TEST(MemoryPoller, RaisesWhenTheLimitOrTheLevelMoves) {
    struct Step {
        std::uint64_t usage, limit;
        std::vector<std::string> raised;
    };
    // One manager goes through all the rows, so their order matters. For example, 850 of 1000 is
    // 85 % and High, and 1700 of 2000 is 85 % again, so that step raises the limit alone. The last
    // row takes 100 from 2.5 % to 67 % of the limit, from Low to Medium, and raises both, the
    // limit first.
    const Step steps[] = {
        {100, 1000, {}},                         // the first reading is the baseline
        {450, 1000, {}},                         // usage moved within Low
        {850, 1000, {"usage"}},                  // Low -> High
        {1700, 2000, {"limit 1000->2000"}},      // the limit moves, the level stays High
        {1700, 2000, {}},
        {100, 2000, {"usage"}},                  // falling back counts too
        {100, 4000, {"limit 2000->4000"}},       // still Low
        {100, 150, {"limit 4000->150", "usage"}},  // the limit moves, and with it the level
    };
    MemoryFigures figures;
    PolledMemoryManager manager;
    Recorder recorder(manager);
    for (const auto& step : steps) {
        recorder.events.clear();
        figures.info->usage = step.usage;
        figures.info->limit = step.limit;
        manager.Poll();
        EXPECT_EQ(recorder.events, step.raised) << step.usage << " of " << step.limit;
    }
}

TEST(MemoryPoller, AnswersTheCurrentFigures) {
    MemoryFigures figures;
    figures.info->usage = 900;
    PolledMemoryManager manager;
    // No Poll has run, so these answers do not depend on one.
    EXPECT_EQ(manager.Usage(), 900u);
    EXPECT_EQ(manager.Limit(), 1000u);
    EXPECT_EQ(manager.UsageLevel(), platform::AppMemoryUsageLevel::High);
}

TEST(MemoryPoller, UnsubscribedHandlersAreNotCalledAndFailuresStayInside) {
    MemoryFigures figures;
    PolledMemoryManager manager;
    int kept = 0;
    int removed = 0;
    // Subscribed first, so that the count of the last handler proves the round goes on after an
    // exception.
    manager.OnUsageIncreased([] { throw std::runtime_error("subscriber failed"); });
    const auto id = manager.OnUsageIncreased([&] { ++removed; });
    manager.OnUsageIncreased([&] { ++kept; });
    manager.Unsubscribe(id);
    // Sets the baseline and raises nothing; the 2000 of 1000 that follows is OverLimit and
    // accounts for the single call.
    manager.Poll();
    figures.info->usage = 2000;
    manager.Poll();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
}
