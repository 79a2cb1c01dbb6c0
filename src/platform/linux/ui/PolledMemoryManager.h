#pragma once
// The memory manager over the process's memory figures (SystemFacilities::MemoryInfo()), read by
// a poller thread once an interval. Each reading compares with the one before:
// - the limit moved: limit-changing is raised with the old and the new limit;
// - the usage level moved (up or down): usage-increased is raised, so its handler, which reads
//   the level again, also sees memory falling back.
// The first reading only sets the baseline. Events are raised on the poller thread (or on the
// thread that calls Poll); a reading that fails is skipped. A subscriber that throws does not
// stop the others or the poller.
//
// Usage level from usage ÷ limit: Low below 50 %, Medium from 50 %, High from 80 %, OverLimit
// from 100 % (usage at or above the limit).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/ui/IMemoryManager.h"

namespace platform::linux_backend {

AppMemoryUsageLevel UsageLevelFor(std::uint64_t usage, std::uint64_t limit) noexcept;

class PolledMemoryManager final : public IMemoryManager {
public:
    PolledMemoryManager() = default;
    ~PolledMemoryManager() override;
    PolledMemoryManager(const PolledMemoryManager&) = delete;
    PolledMemoryManager& operator=(const PolledMemoryManager&) = delete;

    // Starts the poller thread (a first reading at once); a second call, or one after Stop,
    // does nothing.
    void Start(std::chrono::milliseconds interval = std::chrono::seconds(1));
    // Stops and joins the poller; no event is raised once it returns.
    void Stop();
    // One reading, on the calling thread.
    void Poll();

    AppMemoryUsageLevel UsageLevel() const override;
    std::uint64_t Usage() const override;
    std::uint64_t Limit() const override;

    SubscriptionId OnUsageIncreased(UsageIncreasedHandler handler) override;
    SubscriptionId OnLimitChanging(LimitChangingHandler handler) override;
    void Unsubscribe(SubscriptionId id) override;

private:
    struct Reading {
        std::uint64_t usage = 0;
        std::uint64_t limit = 1;
    };
    // Calls the handlers of one event, outside _mutex, under _raising.
    template <typename Handlers, typename... Args>
    void Raise(Handlers PolledMemoryManager::*handlers, Args... args);

    std::mutex _mutex;  // guards the handler maps, the next id and the poller's state
    std::map<SubscriptionId, UsageIncreasedHandler> _usageIncreased;
    std::map<SubscriptionId, LimitChangingHandler> _limitChanging;
    SubscriptionId _nextId = 1;
    // Held while handlers run, so Unsubscribe can wait for a running call; recursive so a
    // handler may unsubscribe itself.
    std::recursive_mutex _raising;

    std::mutex _pollMutex;  // one reading at a time; guards _last
    std::optional<Reading> _last;

    bool _stopping = false;
    std::condition_variable _wake;
    std::thread _poller;
};

}  // namespace platform::linux_backend
