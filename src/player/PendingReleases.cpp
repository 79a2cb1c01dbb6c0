/*
 * Pairs each posted job with a promise that the pool fulfils last, and keeps the matching futures
 * to wait on or poll.
 */
#include "player/PendingReleases.h"

#include <chrono>
#include <memory>

#include "platform/async/WorkerPool.h"

namespace TessaryIPTV::JS {

namespace {

bool IsDone(const std::shared_future<void>& release) {
    return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void PendingReleases::Post(std::function<void()> release) {
    // Finished entries are dropped at each post, so the list holds little more than what still
    // runs.
    std::erase_if(_pending, IsDone);
    auto done = std::make_shared<std::promise<void>>();
    _pending.push_back(done->get_future().share());
    platform::WorkerPool::Default().Post([release = std::move(release), done]() mutable {
        release();
        release = nullptr;  // what it owned goes here, on the pool
        // Set last, so a waiter that wakes knows that release has run and its captures are gone.
        done->set_value();
    });
}

void PendingReleases::WaitAll() {
    for (auto& release : _pending) release.wait();
    _pending.clear();
}

bool PendingReleases::AllDone() {
    std::erase_if(_pending, IsDone);
    return _pending.empty();
}

}  // namespace TessaryIPTV::JS
