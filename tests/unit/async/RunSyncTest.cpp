/*
 * Checks that RunSync blocks its caller until an asynchronous operation ends, running the
 * operation's continuations on the calling thread. For the length of the call it installs a
 * context of its own, whose queue takes the continuations and posts, and an end item closes that
 * loop. Afterwards the caller's former context, or none, must be current again, on success, on
 * failure and for nested calls. Failures come out wrapped in an AggregateException.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/async/WorkerPool.h"
#include "services/common/AsyncHelpers.h"
#include "support/ManualDispatcher.h"

using TessaryIPTV::JS::Common::AggregateException;
using TessaryIPTV::JS::Common::AsyncHelpers;
using platform::SyncContext;
using platform::Task;
using Text = std::optional<std::string>;

TEST(RunSync, CompletedOperationAnswersItsResult) {
    auto answer = AsyncHelpers::RunSync<Text>([]() -> Task<Text> { co_return Text("ready"); });
    EXPECT_EQ(answer, Text("ready"));
    // No dispatcher was made on this thread, so the context to restore is null.
    EXPECT_EQ(SyncContext::Current(), nullptr);
}

TEST(RunSync, NoneResultStaysNone) {
    auto answer = AsyncHelpers::RunSync<Text>([]() -> Task<Text> { co_return std::nullopt; });
    // An empty optional is a proper result here and must come back as such, not be taken for a
    // missing answer.
    EXPECT_FALSE(answer.has_value());
}

TEST(RunSync, OperationOnTheWorkerPoolResumesOnTheCallingThread) {
    const auto caller = std::this_thread::get_id();
    auto answer = AsyncHelpers::RunSync<bool>([&]() -> Task<bool> {
        int v = co_await platform::RunOnWorkerPool([] { return 5; });
        // The thread is compared after the await, inside the operation, since that is where a
        // continuation left on a pool thread would show.
        co_return v == 5 && std::this_thread::get_id() == caller;
    });
    EXPECT_TRUE(answer);
}

TEST(RunSync, FailureIsWrappedAndThePreviousContextRestored) {
    tests::ManualDispatcher ui;  // the caller's own context
    // Without the suspension the operation fails during the first call into it; with it, the
    // failure comes later, from a continuation run by the loop. Both must surface alike.
    for (bool suspendFirst : {false, true}) {
        try {
            AsyncHelpers::RunSync<Text>([&]() -> Task<Text> {
                if (suspendFirst) co_await platform::RunOnWorkerPool([] { return 0; });
                throw std::runtime_error("storage failed");
            });
            ADD_FAILURE() << "no failure";
        } catch (const AggregateException& ex) {
            EXPECT_STREQ(ex.what(), "AsyncHelpers.Run method threw an exception.");
            try {
                // Rethrowing shows that the inner exception kept its own type; any other type
                // would escape this catch and fail the test.
                std::rethrow_exception(ex.Inner());
            } catch (const std::runtime_error& inner) {
                EXPECT_STREQ(inner.what(), "storage failed");
            }
        }
        EXPECT_EQ(SyncContext::Current(), &ui);
    }
    // The void form too, with a task that fails when invoked.
    EXPECT_THROW(AsyncHelpers::RunSync([]() -> Task<void> { throw std::logic_error("at once"); }),
                 AggregateException);
    // The last lambda has no co_await or co_return, so it is a plain function: its throw leaves
    // the call before any task exists, and the context must be restored on that path too.
    EXPECT_EQ(SyncContext::Current(), &ui);
    // The continuations went to RunSync's own queue, so nothing was left behind in the caller's
    // dispatcher.
    EXPECT_EQ(ui.Pending(), 0u);
}

TEST(RunSync, NestedCallRestoresTheOuterContext) {
    SyncContext* outerContext = nullptr;
    SyncContext* afterInner = nullptr;
    auto answer = AsyncHelpers::RunSync<int>([&]() -> Task<int> {
        outerContext = SyncContext::Current();
        int inner = AsyncHelpers::RunSync<int>([]() -> Task<int> {
            co_return co_await platform::RunOnWorkerPool([] { return 2; });
        });
        // Read before the next await, which resumes through the context current at that point: it
        // has to be the outer loop again for the operation to finish with 2 * 3 = 6.
        afterInner = SyncContext::Current();
        int more = co_await platform::RunOnWorkerPool([] { return 3; });
        co_return inner * more;
    });
    EXPECT_EQ(answer, 6);
    ASSERT_NE(outerContext, nullptr);
    EXPECT_EQ(afterInner, outerContext);
    EXPECT_EQ(SyncContext::Current(), nullptr);
}

TEST(RunSync, ContextRefusesSendAndIsItsOwnCopy) {
    AsyncHelpers::RunSync([]() -> Task<void> {
        auto* context = dynamic_cast<AsyncHelpers::ExclusiveSynchronizationContext*>(SyncContext::Current());
        // ASSERT_NE returns with a plain return, which a coroutine does not allow; hence the
        // expectation followed by a co_return.
        EXPECT_NE(context, nullptr);
        if (!context) co_return;
        EXPECT_EQ(context->CreateCopy(), context);
        bool ran = false;
        try {
            context->Send([&] { ran = true; });
        } catch (const std::exception& ex) {
            EXPECT_STREQ(ex.what(), "We cannot send to our same thread");
        }
        EXPECT_FALSE(ran);
        co_return;
    });
}

TEST(RunSync, ItemsQueuedBeforeTheEndItemRunAndLaterOnesNever) {
    bool queuedByTheBody = false;
    bool queuedAfterTheEnd = false;
    auto answer = AsyncHelpers::RunSync<int>([&]() -> Task<int> {
        // The item captures this pointer by value because the body's locals are gone once it
        // returns, and the item runs only after that. The queue goes: item, end item, nested item.
        SyncContext* context = SyncContext::Current();
        // Runs after the body and before the end item, which the body queues when it ends; what
        // it queues itself comes after the end item and is dropped with the loop.
        context->Post([&, context] {
            queuedByTheBody = true;
            context->Post([&] { queuedAfterTheEnd = true; });
        });
        co_return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_TRUE(queuedByTheBody);
    EXPECT_FALSE(queuedAfterTheEnd);
}

TEST(RunSync, PostsFromManyThreadsRunOnTheCallingThreadInEachThreadsOrder) {
    constexpr int Threads = 8;
    constexpr int PostsPerThread = 200;
    const auto caller = std::this_thread::get_id();
    std::vector<std::pair<int, int>> seen;  // touched on the calling thread only
    bool allOnTheCaller = true;
    AsyncHelpers::RunSync([&]() -> Task<void> {
        SyncContext* context = SyncContext::Current();
        std::vector<std::thread> posters;
        for (int t = 0; t < Threads; ++t) {
            posters.emplace_back([&, context, t] {
                for (int n = 0; n < PostsPerThread; ++n) {
                    context->Post([&, t, n] {
                        allOnTheCaller = allOnTheCaller && std::this_thread::get_id() == caller;
                        seen.emplace_back(t, n);
                    });
                }
            });
        }
        // The continuation is queued after every post, so all of them have run when it resumes.
        co_await platform::RunOnWorkerPool([&] {
            // Joining in the pool leaves the calling thread to its loop. It must happen before the
            // body ends, as the vector would otherwise destroy joinable threads.
            for (auto& poster : posters) poster.join();
            return 0;
        });
    });
    EXPECT_TRUE(allOnTheCaller);
    std::map<int, int> next;
    for (const auto& [thread, n] : seen) {
        // Each thread's numbers must run 0, 1, 2 and so on; 200 posts in order leave 200 here,
        // which is compared below.
        EXPECT_EQ(n, next[thread]) << "thread " << thread;
        next[thread] = n + 1;
    }
    ASSERT_EQ(next.size(), static_cast<std::size_t>(Threads));
    for (const auto& [thread, count] : next) EXPECT_EQ(count, PostsPerThread) << "thread " << thread;
}
