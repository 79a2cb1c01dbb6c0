#pragma once
// Checks of the platform::Error a call throws: ExpectPlatformError for an expectation,
// ErrorKindOf where the kind is taken now and compared later.

#include <optional>
#include <source_location>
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

// Expects call to throw a platform::Error of kind; label names the case, and a failure is
// reported at the caller's line. Answers the error's message ("" when none was thrown) for
// checks of its text.
template <typename Call>
std::string ExpectPlatformError(platform::ErrorKind kind, Call&& call, std::string_view label = {},
                                std::source_location where = std::source_location::current()) {
    try {
        call();
    } catch (const platform::Error& error) {
        if (error.Kind() != kind) {
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << label << ": a platform::Error of kind " << platform::ToString(error.Kind()) << " instead of "
                << platform::ToString(kind) << ": " << error.what();
        }
        return error.what();
    }
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << label << ": no platform::Error was thrown, expected one of kind " << platform::ToString(kind);
    return {};
}

}  // namespace tests
