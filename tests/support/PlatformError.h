#pragma once
// Checks of the platform::Error a call throws.

#include <optional>
#include <string>
#include <string_view>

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

// Expects call to throw a platform::Error of kind; label names the case in a failure. Answers
// the error's message ("" when none was thrown) for checks of its text.
template <typename Call>
std::string ExpectPlatformError(platform::ErrorKind kind, Call&& call, std::string_view label = {}) {
    try {
        call();
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Kind(), kind) << label << ": " << error.what();
        return error.what();
    }
    ADD_FAILURE() << label << ": no platform::Error was thrown";
    return {};
}

}  // namespace tests
