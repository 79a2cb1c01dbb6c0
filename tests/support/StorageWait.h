#pragma once
// Waits on the test thread for a storage task, through the run-to-completion helper: the
// continuation comes back to the test thread, so results and failures are taken and released
// where the test runs.

#include <memory>
#include <optional>
#include <type_traits>

#include "platform/async/Task.h"
#include "services/common/AsyncHelpers.h"

namespace tests {

namespace detail {

template <typename T>
platform::Task<std::optional<T>> Forward(std::shared_ptr<platform::Task<T>> task) {
    co_return co_await std::move(*task);
}

inline platform::Task<void> ForwardVoid(std::shared_ptr<platform::Task<void>> task) { co_await std::move(*task); }

}  // namespace detail

// The task's result; its failure is rethrown as it was thrown.
template <typename T>
T Wait(platform::Task<T> task) {
    using TessaryIPTV::JS::Common::AsyncHelpers;
    auto shared = std::make_shared<platform::Task<T>>(std::move(task));
    try {
        if constexpr (std::is_void_v<T>)
            AsyncHelpers::RunSync([shared] { return detail::ForwardVoid(shared); });
        else
            return *AsyncHelpers::RunSync<std::optional<T>>([shared] { return detail::Forward(shared); });
    } catch (const TessaryIPTV::JS::Common::AggregateException& failure) {
        std::rethrow_exception(failure.Inner());
    }
}

}  // namespace tests
