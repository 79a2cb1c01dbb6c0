/*
 * Turns repeated memory readings into events: a poller thread calls Poll(), which compares the new
 * figures with the stored ones and passes a change on to Raise(). Locks are taken in the order
 * _pollMutex, _raising, _mutex, and handlers run with the first two held, so a handler may
 * subscribe or unsubscribe but must not call Poll(). The getters take a fresh reading and touch
 * none of this state.
 */
#include "platform/linux/ui/PolledMemoryManager.h"

#include <utility>
#include <vector>

#include "platform/system/SystemFacilities.h"

namespace platform::linux_backend {

AppMemoryUsageLevel UsageLevelFor(std::uint64_t usage, std::uint64_t limit) noexcept {
    // A zero limit counts as exceeded, whatever the usage. With a limit of 1000, a usage of 1000
    // gives OverLimit, 800 High, 500 Medium and 499 Low.
    if (limit == 0 || usage >= limit) return AppMemoryUsageLevel::OverLimit;
    // limit - limit / 5 is 80 % of the limit rounded up, without a product that could overflow.
    if (usage >= limit - limit / 5) return AppMemoryUsageLevel::High;
    if (usage >= limit - limit / 2) return AppMemoryUsageLevel::Medium;
    return AppMemoryUsageLevel::Low;
}

PolledMemoryManager::~PolledMemoryManager() { Stop(); }

void PolledMemoryManager::Start(std::chrono::milliseconds interval) {
    std::lock_guard lock(_mutex);
    if (_poller.joinable() || _stopping) return;
    _poller = std::thread([this, interval] {
        std::unique_lock wait(_mutex);
        while (!_stopping) {
            // Poll() may reach Raise(), which locks _mutex itself; holding it here would deadlock.
            wait.unlock();
            Poll();
            wait.lock();
            _wake.wait_for(wait, interval, [this] { return _stopping; });
        }
    });
}

void PolledMemoryManager::Stop() {
    std::thread poller;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Moved out so that the join runs without _mutex, which the poller needs to see _stopping
        // and leave its loop. A second Stop() finds nothing to join.
        poller = std::move(_poller);
    }
    _wake.notify_all();
    if (poller.joinable()) poller.join();
}

void PolledMemoryManager::Poll() {
    std::lock_guard poll(_pollMutex);
    Reading now;
    try {
        const auto info = SystemFacilities::MemoryInfo();
        now.limit = info->Limit();
        now.usage = info->Usage();
    } catch (...) {
        return;  // no figures this time; the next reading compares with the last good one
    }
    const auto last = std::exchange(_last, now);
    if (!last) return;
    // Going from 700 of 1000 to 700 of 800 raises both events: the limit moved, and 700 is past
    // the new High mark of 640.
    if (now.limit != last->limit) Raise(&PolledMemoryManager::_limitChanging, last->limit, now.limit);
    if (UsageLevelFor(now.usage, now.limit) != UsageLevelFor(last->usage, last->limit))
        Raise(&PolledMemoryManager::_usageIncreased);
}

AppMemoryUsageLevel PolledMemoryManager::UsageLevel() const {
    const auto info = SystemFacilities::MemoryInfo();
    const auto limit = info->Limit();
    return UsageLevelFor(info->Usage(), limit);
}

std::uint64_t PolledMemoryManager::Usage() const { return SystemFacilities::MemoryInfo()->Usage(); }

std::uint64_t PolledMemoryManager::Limit() const { return SystemFacilities::MemoryInfo()->Limit(); }

IMemoryManager::SubscriptionId PolledMemoryManager::OnUsageIncreased(UsageIncreasedHandler handler) {
    std::lock_guard lock(_mutex);
    // Both events draw from one counter, so an id is in at most one map and Unsubscribe() can
    // erase from both.
    const auto id = _nextId++;
    _usageIncreased.emplace(id, std::move(handler));
    return id;
}

IMemoryManager::SubscriptionId PolledMemoryManager::OnLimitChanging(LimitChangingHandler handler) {
    std::lock_guard lock(_mutex);
    const auto id = _nextId++;
    _limitChanging.emplace(id, std::move(handler));
    return id;
}

void PolledMemoryManager::Unsubscribe(SubscriptionId id) {
    {
        std::lock_guard lock(_mutex);
        _usageIncreased.erase(id);
        _limitChanging.erase(id);
    }
    // Waits for a call that was already under way on another thread.
    std::lock_guard raising(_raising);
}

template <typename Handlers, typename... Args>
void PolledMemoryManager::Raise(Handlers PolledMemoryManager::*handlers, Args... args) {
    std::lock_guard raising(_raising);
    std::vector<typename Handlers::mapped_type> calls;
    {
        std::lock_guard lock(_mutex);
        // Copies, so a handler can change the maps during the round; one added meanwhile is first
        // called in the next round.
        for (const auto& [id, handler] : this->*handlers) calls.push_back(handler);
    }
    for (auto& handler : calls) {
        try {
            handler(args...);
        } catch (...) {
        }
    }
}

}  // namespace platform::linux_backend
