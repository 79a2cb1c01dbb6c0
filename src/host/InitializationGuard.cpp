/*
 * Lets one caller at a time run the initialisation while others yield, until one run succeeds.
 */
#include "host/InitializationGuard.h"

#include <thread>

namespace TessaryIPTV {

void InitializationGuard::Ensure() {
    for (;;) {
        std::int32_t state = _state.load(std::memory_order_acquire);
        if (state == Done) return;
        if (state == NotRun &&
            _state.compare_exchange_strong(state, Running, std::memory_order_acq_rel, std::memory_order_acquire)) {
            try {
                _initialize();
            } catch (...) {
                _state.store(NotRun, std::memory_order_release);
                throw;
            }
            // Pairs with the acquire load above, so callers that see Done also see what the
            // initialisation wrote.
            _state.store(Done, std::memory_order_release);
            return;
        }
        std::this_thread::yield();
    }
}

}  // namespace TessaryIPTV
