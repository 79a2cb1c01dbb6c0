/*
 * Records background and memory changes as flags, then passes them on to event subscribers. Each
 * notification handler runs inside Guarded and writes its flag before it raises an event, so a
 * subscriber that fails cannot undo the flag. The flags share one mutex, while an event has its
 * own mutex around a copy-on-write subscriber list. Both live in a single function-local state
 * object that the public static methods forward to.
 */
#include "host/BackgroundHelper.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::Common {

using JS::Common::Guarded;
using JS::Common::Logger;

namespace {

struct State {
    std::mutex _lockObject;  // guards the four flags, each for one read or one write
    bool _inBackground = false;
    bool _isHighMemory = false;
    bool _inReducingMemory = false;
    bool _isMemoryReduced = false;
    BackgroundHelper::Event EnteredBackground;
    BackgroundHelper::Event LeavingBackground;
    BackgroundHelper::Event HighMemoryUsage;
};

// Built on the first call, which the language makes thread-safe, so other static initialisers can
// subscribe without depending on initialisation order.
State& Static() {
    static State state;
    return state;
}

// The member pointer picks the flag; the answer may be out of date as soon as the lock is
// released.
bool Read(bool State::*flag) {
    auto& state = Static();
    std::lock_guard lock(state._lockObject);
    return state.*flag;
}

void Write(bool State::*flag, bool value) {
    auto& state = Static();
    std::lock_guard lock(state._lockObject);
    state.*flag = value;
}

// One counter serves all three events, so a token from one matches no entry in another. Relaxed
// order is enough because only uniqueness matters.
std::atomic<BackgroundHelper::Token> g_nextToken{1};

}  // namespace

BackgroundHelper::Token BackgroundHelper::Event::Add(Handler handler) {
    const Token token = g_nextToken.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(_swap);
    // Copied rather than edited, since a raise on another thread may be walking the old list: with
    // entries 1 and 2 held, adding 3 publishes a list of three while that raise still calls two.
    auto next = std::make_shared<List>(*_subscribers);
    next->emplace_back(token, std::move(handler));
    _subscribers = std::move(next);
    return token;
}

void BackgroundHelper::Event::Remove(Token token) {
    std::lock_guard lock(_swap);
    auto next = std::make_shared<List>(*_subscribers);
    // A token that isn't found removes nothing, so removing twice has the effect of removing once.
    std::erase_if(*next, [token](const auto& entry) { return entry.first == token; });
    _subscribers = std::move(next);
}

void BackgroundHelper::Event::Raise() const {
    std::shared_ptr<const List> subscribers;
    {
        // Holds the lock just long enough to share ownership of the list. Handlers can therefore
        // add or remove subscribers without deadlock, but one removed during a raise may still be
        // called by it.
        std::lock_guard lock(_swap);
        subscribers = _subscribers;
    }
    for (const auto& [token, handler] : *subscribers) handler(nullptr, EmptyEventArgs{});
}

void BackgroundHelper::OnEnteredBackground() {
    Guarded(TAG, "Error in OnEnteredBackground", [] {
        InBackground(true);
        Static().EnteredBackground.Raise();
    });
}

void BackgroundHelper::OnLeavingBackground() {
    Guarded(TAG, "Error in OnLeavingBackground", [] {
        InBackground(false);
        Static().LeavingBackground.Raise();
    });
}

void BackgroundHelper::OnHighMemory(std::uint64_t newLimit) {
    Guarded(TAG, "Error in OnHighMemory", [newLimit] {
        // Stored in the foreground too, where no event follows; entering the background later does
        // not raise HighMemoryUsage by itself.
        IsHighMemory(true);
        Logger::LogInfo(TAG, "OnHighMemory , limit=" + std::to_string(newLimit));
        // Read separately: a background change between the two steps is possible.
        if (InBackground()) Static().HighMemoryUsage.Raise();
    });
}

void BackgroundHelper::OnNormalMemory(std::uint64_t newLimit) {
    Guarded(TAG, "Error in OnNormalMemory", [newLimit] {
        IsHighMemory(false);
        Logger::LogInfo(TAG, "OnNormalMemory , limit=" + std::to_string(newLimit));
    });
}

bool BackgroundHelper::InBackground() { return Read(&State::_inBackground); }
void BackgroundHelper::InBackground(bool value) { Write(&State::_inBackground, value); }
bool BackgroundHelper::IsHighMemory() { return Read(&State::_isHighMemory); }
void BackgroundHelper::IsHighMemory(bool value) { Write(&State::_isHighMemory, value); }
bool BackgroundHelper::InReducingMemory() { return Read(&State::_inReducingMemory); }
void BackgroundHelper::InReducingMemory(bool value) { Write(&State::_inReducingMemory, value); }
bool BackgroundHelper::IsMemoryReduced() { return Read(&State::_isMemoryReduced); }
void BackgroundHelper::IsMemoryReduced(bool value) { Write(&State::_isMemoryReduced, value); }

BackgroundHelper::Token BackgroundHelper::add_EnteredBackground(Handler handler) {
    return Static().EnteredBackground.Add(std::move(handler));
}
void BackgroundHelper::remove_EnteredBackground(Token token) { Static().EnteredBackground.Remove(token); }
BackgroundHelper::Token BackgroundHelper::add_LeavingBackground(Handler handler) {
    return Static().LeavingBackground.Add(std::move(handler));
}
void BackgroundHelper::remove_LeavingBackground(Token token) { Static().LeavingBackground.Remove(token); }
BackgroundHelper::Token BackgroundHelper::add_HighMemoryUsage(Handler handler) {
    return Static().HighMemoryUsage.Add(std::move(handler));
}
void BackgroundHelper::remove_HighMemoryUsage(Token token) { Static().HighMemoryUsage.Remove(token); }

}  // namespace TessaryIPTV::Common
