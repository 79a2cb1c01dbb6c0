// Completions reach their awaiters in issue order whatever order the operations finish in, and
// a waiter that issues again from its resumption is served in turn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/linux/web/OrderedCompletions.h"

namespace {

using platform::linux_backend::OrderedCompletions;

// The slot is taken by value so that the coroutine's frame owns a reference to it while suspended.
// The vector is held by reference and must outlive the task. A failure is recorded as text, so
// results and errors can be compared in one list.
platform::Task<void> AwaitInto(std::shared_ptr<OrderedCompletions::Slot> slot, std::vector<std::string>& seen) {
    try {
        std::string result = co_await OrderedCompletions::Await(std::move(slot));
        seen.push_back(result);
    } catch (const std::exception& error) {
        seen.push_back(std::string("threw ") + error.what());
    }
}

TEST(OrderedCompletions, AwaitersResumeInIssueOrderWhateverOrderTheyFinishIn) {
    const std::vector<std::vector<int>> finishOrders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}};
    for (const auto& order : finishOrders) {
        auto completions = std::make_shared<OrderedCompletions>();
        std::vector<std::shared_ptr<OrderedCompletions::Slot>> slots;
        std::vector<std::string> seen;
        std::vector<platform::Task<void>> waiters;
        for (int i = 0; i < 4; ++i) {
            slots.push_back(completions->Issue());
            // Nothing awaits these tasks, so the call itself has to run the coroutine up to its
            // co_await.
            waiters.push_back(AwaitInto(slots.back(), seen));
        }
        for (int i : order) {
            // A failed operation keeps its place in line like any other. With finish order 2, 0,
            // 3, 1 the error waits, 0 goes through, 3 waits, and finishing 1 lets 1, the error and
            // 3 follow.
            if (i == 2)
                completions->Finish(*slots[i], {}, std::make_exception_ptr(std::runtime_error("two")));
            else
                completions->Finish(*slots[i], std::to_string(i), nullptr);
        }
        // No main loop runs before this check, so the waiters must have resumed inside Finish.
        EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "threw two", "3"})) << "finish order " << order[0] << order[1] << order[2] << order[3];
    }
}

TEST(OrderedCompletions, AWaiterThatIssuesAgainIsServedInTurn) {
    auto completions = std::make_shared<OrderedCompletions>();
    std::vector<std::string> seen;
    std::shared_ptr<OrderedCompletions::Slot> later;
    platform::Task<void> again;
    auto first = completions->Issue();
    auto second = completions->Issue();
    // The captures live in the closure, not in the coroutine's frame, so this lambda has to stay a
    // named local that outlives the task it returns.
    auto chained = [&]() -> platform::Task<void> {
        std::string result = co_await OrderedCompletions::Await(first);
        seen.push_back(result);
        // This runs inside Finish for the first slot, while the second is finished but not yet
        // served. The new slot queues behind it.
        later = completions->Issue();
        again = AwaitInto(later, seen);
    };
    auto waiter = chained();
    auto secondWaiter = AwaitInto(second, seen);
    completions->Finish(*second, "second", nullptr);
    completions->Finish(*first, "first", nullptr);
    // Guards the dereference below, and shows that the first waiter resumed before Finish
    // returned.
    ASSERT_TRUE(later);
    completions->Finish(*later, "third", nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
