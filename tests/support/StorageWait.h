#pragma once
// Waits on the test thread for a storage task. The test thread has no synchronization context,
// so the continuation runs on the worker pool and hands its result over through a promise.

#include <future>
#include <optional>
#include <memory>

#include "platform/async/Task.h"

namespace tests {

namespace detail {

template <typename T>
platform::Task<void> Deliver(platform::Task<T> task, std::shared_ptr<std::promise<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->set_value();
        } else {
            out->set_value(co_await std::move(task));
        }
    } catch (...) {
        out->set_exception(std::current_exception());
    }
}

}  // namespace detail

// The task's result; its failure is rethrown as it was thrown.
template <typename T>
T Wait(platform::Task<T> task) {
    auto out = std::make_shared<std::promise<T>>();
    auto result = out->get_future();
    (void)detail::Deliver(std::move(task), out);
    return result.get();
}

}  // namespace tests

#include <gtest/gtest.h>

#include "platform/core/Error.h"

namespace tests {

// The kind of the platform::Error that work throws; a test failure when it throws none.
template <typename Work>
std::optional<platform::ErrorKind> ErrorKindOf(Work&& work) {
    try {
        work();
    } catch (const platform::Error& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "no platform::Error was thrown";
    return std::nullopt;
}

}  // namespace tests
