/*
 * Checks that the two dispatchers, the hand-pumped ManualDispatcher and the GLib one, run posted
 * work later, on the UI thread and in order, and hand a throw to a handler that decides whether
 * the process goes on. A shared helper floods either dispatcher from several threads while the
 * test thread pumps it, then checks the recorded order. The other tests queue work first and pump
 * afterwards, so what has run before the pump can be told from what ran in it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/async/GLibDispatcher.h"
#include "support/ManualDispatcher.h"

namespace {

constexpr int kThreads = 8;
constexpr int kPostsPerThread = 500;

// Every thread's posts arrive complete and in that thread's order.
void ExpectPerThreadFifo(const std::vector<std::pair<int, int>>& seen) {
    std::map<int, int> next;
    for (auto [thread, n] : seen) {
        // An unseen thread starts at 0 through operator[], so its first post must be number 0.
        // After a gap the count picks up from n: 0, 1, 3 fails once, at 3. A full run of 0 to 499
        // ends at 500.
        EXPECT_EQ(n, next[thread]) << "thread " << thread;
        next[thread] = n + 1;
    }
    // A thread whose posts were all lost has no entry, and the loop below would pass over it.
    ASSERT_EQ(next.size(), static_cast<size_t>(kThreads));
    for (auto [thread, count] : next) EXPECT_EQ(count, kPostsPerThread) << "thread " << thread;
}

template <typename Dispatcher, typename Pump>
void PostFromManyThreads(Dispatcher& dispatcher, Pump pump) {
    std::vector<std::pair<int, int>> seen;  // touched on the UI thread only
    std::atomic<int> ran{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int n = 0; n < kPostsPerThread; ++n)
                dispatcher.Post([&, t, n] {
                    EXPECT_TRUE(dispatcher.IsUiThread());
                    seen.emplace_back(t, n);
                    ++ran;
                });
        });
    }
    while (ran.load() < kThreads * kPostsPerThread) pump();
    // All 8 * 500 = 4000 items have run, so none is left holding references to these locals. The
    // threads may still be on their way out of Post, and destroying a joinable thread would end
    // the process.
    for (auto& p : posters) p.join();
    ExpectPerThreadFifo(seen);
}

}  // namespace

TEST(ManualDispatcher, PostsFromManyThreadsKeepEachThreadsOrder) {
    tests::ManualDispatcher ui;
    PostFromManyThreads(ui, [&] { ui.RunAll(); });
}

TEST(GLibDispatcher, PostsFromManyThreadsKeepEachThreadsOrder) {
    platform::linux_backend::GLibDispatcher ui;
    PostFromManyThreads(ui, [&] { ui.Iterate(false); });
}

TEST(GLibDispatcher, PostNeverRunsInlineAndKeepsFifoOnTheUiThread) {
    platform::linux_backend::GLibDispatcher ui;
    std::string trace;
    // Inline posting would give "acbB". Queued, the first item writes "ab", then comes "B",
    // already waiting, and last the nested "c".
    ui.Post([&] {
        trace += "a";
        ui.Post([&] { trace += "c"; });
        trace += "b";
    });
    ui.Post([&] { trace += "B"; });
    EXPECT_EQ(trace, "");
    while (trace.size() < 4) ui.Iterate(true);
    EXPECT_EQ(trace, "abBc");
}

TEST(Dispatchers, ThrowingWorkReachesTheHandlerAndTheQueueGoesOn) {
    tests::ManualDispatcher ui;
    std::vector<std::string> caught;
    ui.SetUnhandledExceptionHandler([&](const std::exception_ptr& error, bool& handled) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            caught.emplace_back(ex.what());
        } catch (...) {
            caught.emplace_back("other");
        }
        // Left false, this would end the process at the first throw and the later items would not
        // run.
        handled = true;
    });
    bool after = false;
    ui.Post([] { throw std::runtime_error("first"); });
    // Not a std::exception, so it takes the handler's catch-all branch.
    ui.Post([] { throw 42; });
    ui.Post([&] { after = true; });
    ui.RunAll();
    EXPECT_EQ(caught, (std::vector<std::string>{"first", "other"}));
    EXPECT_TRUE(after);
}

TEST(Dispatchers, UnhandledThrowEndsTheProcessWithFailure) {
    // The statement runs in a child process. Its exit(0) is reached only if RunAll returns, and
    // then fails the check on the exit code; the text is matched against the child's stderr.
    EXPECT_EXIT(
        {
            tests::ManualDispatcher ui;
            ui.SetUnhandledExceptionHandler([](const std::exception_ptr&, bool& handled) { handled = false; });
            ui.Post([] { throw std::runtime_error("left unhandled"); });
            ui.RunAll();
            std::exit(0);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "left unhandled");
    EXPECT_EXIT(
        {
            platform::linux_backend::GLibDispatcher ui;  // default handler
            ui.Post([] { throw std::runtime_error("no handler installed"); });
            for (;;) ui.Iterate(true);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "no handler installed");
}

TEST(Dispatchers, RunAsyncResumesAfterTheWorkAndKeepsThrowsFromTheAwaiter) {
    tests::ManualDispatcher ui;
    int handled = 0;
    ui.SetUnhandledExceptionHandler([&](const std::exception_ptr&, bool& h) {
        ++handled;
        h = true;
    });
    std::string trace;
    // The coroutine reads its captures from this closure, not from its own frame, so body must
    // stay alive until the task is done.
    auto body = [&]() -> platform::Task<void> {
        co_await ui.RunAsync([&] { trace += "work;"; });
        trace += "after;";
        co_await ui.RunAsync([] { throw std::runtime_error("inside"); });
        trace += "still here;";
    };
    auto task = body();
    EXPECT_EQ(trace, "");
    ui.RunAll();
    EXPECT_EQ(trace, "work;after;still here;");
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(task.IsReady());
    EXPECT_NO_THROW(task.Result());
}

// The work is destroyed once, after it ran: work that owns something (a shared_ptr here) must
// neither be freed twice nor kept alive by the finished call.
TEST(Dispatchers, RunAsyncDestroysItsWorkOnce) {
    tests::ManualDispatcher ui;
    auto owned = std::make_shared<int>(7);
    int seen = 0;
    auto task = ui.RunAsync([owned, &seen] { seen = *owned; });
    // One owner is the test and the other the queued work: the lambda was moved along, not copied.
    EXPECT_EQ(owned.use_count(), 2);
    ui.RunAll();
    ASSERT_TRUE(task.IsReady());
    EXPECT_EQ(seen, 7);
    task = {};
    EXPECT_EQ(owned.use_count(), 1);
}
