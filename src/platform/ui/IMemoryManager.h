#pragma once
// The app's memory manager: its usage level and two events, raised when usage or the limit
// moves. The events may be raised on any thread; subscribers only copy values and post.

#include <cstdint>
#include <functional>

namespace platform {

enum class AppMemoryUsageLevel : std::int32_t { Low = 0, Medium = 1, High = 2, OverLimit = 3 };

class IMemoryManager {
public:
    using SubscriptionId = std::uint64_t;
    using UsageIncreasedHandler = std::function<void()>;
    using LimitChangingHandler = std::function<void(std::uint64_t oldLimit, std::uint64_t newLimit)>;

    virtual ~IMemoryManager() = default;

    virtual AppMemoryUsageLevel UsageLevel() const = 0;
    // Bytes in use now, and the bytes the app may use (never 0).
    virtual std::uint64_t Usage() const = 0;
    virtual std::uint64_t Limit() const = 0;

    virtual SubscriptionId OnUsageIncreased(UsageIncreasedHandler handler) = 0;
    virtual SubscriptionId OnLimitChanging(LimitChangingHandler handler) = 0;
    // Once it returns, the handler is not called again and no call of it is still running
    // (unless Unsubscribe is called from inside the handler itself).
    virtual void Unsubscribe(SubscriptionId id) = 0;
};

}  // namespace platform
