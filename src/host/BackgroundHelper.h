#pragma once
// Process-wide memory and background state: whether the app is in the background and whether
// memory is high, each read and written under one process-wide lock, and three events other code
// may subscribe to. The application object's handlers feed it; they run on whatever thread the
// platform delivers its notification on, and subscribers are called on that thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace TessaryIPTV::Common {

// The platform's empty event-arguments value.
struct EmptyEventArgs {};

class BackgroundHelper {
public:
    static constexpr std::string_view TAG = "BackgroundHelper";

    // sender is always none.
    using Handler = std::function<void(const void* sender, const EmptyEventArgs& e)>;
    using Token = std::uint64_t;

    // Does nothing; nothing creates an instance.
    BackgroundHelper() = default;

    // Each catches every failure (a subscriber's included) and logs it as "Error in " + its
    // name; a flag set before the failure stays set.
    static void OnEnteredBackground();
    static void OnLeavingBackground();
    // Raises HighMemoryUsage only while in the background.
    static void OnHighMemory(std::uint64_t newLimit);
    static void OnNormalMemory(std::uint64_t newLimit);

    static bool InBackground();
    static void InBackground(bool value);
    static bool IsHighMemory();
    static void IsHighMemory(bool value);
    // Nothing in the system sets or reads these two.
    static bool InReducingMemory();
    static void InReducingMemory(bool value);
    static bool IsMemoryReduced();
    static void IsMemoryReduced(bool value);

    // Subscribing never takes the flags' lock: each event's subscriber list is immutable and is
    // replaced as a whole, so a raise calls the list it found without holding any lock.
    static Token add_EnteredBackground(Handler handler);
    static void remove_EnteredBackground(Token token);
    static Token add_LeavingBackground(Handler handler);
    static void remove_LeavingBackground(Token token);
    static Token add_HighMemoryUsage(Handler handler);
    static void remove_HighMemoryUsage(Token token);

    // One event's subscribers.
    class Event {
    public:
        Token Add(Handler handler);
        void Remove(Token token);
        // Calls the subscribers in order with sender none; the first failure ends the raise.
        void Raise() const;

    private:
        using List = std::vector<std::pair<Token, Handler>>;
        // Guards only the swap of the pointer, never a call. (libstdc++ 12's atomic shared
        // pointer would do the same, but ThreadSanitizer cannot see through its lock bit.)
        mutable std::mutex _swap;
        std::shared_ptr<const List> _subscribers = std::make_shared<const List>();
    };
};

}  // namespace TessaryIPTV::Common
