#pragma once
// One process-wide facility: a shared object behind a lock, made on first use or put in place
// by the process entry or a test. Callers keep what they got alive for as long as they use it.

#include <memory>
#include <mutex>

namespace platform {

template <typename T>
class FacilitySlot {
public:
    std::shared_ptr<T> Get() const {
        std::lock_guard lock(_mutex);
        return _value;
    }
    // The object in place, or a new one from make (kept).
    template <typename Make>
    std::shared_ptr<T> GetOrMake(Make make) {
        std::lock_guard lock(_mutex);
        if (!_value) _value = make();
        return _value;
    }
    void Set(std::shared_ptr<T> value) {
        std::lock_guard lock(_mutex);
        _value = std::move(value);
    }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<T> _value;
};

}  // namespace platform
