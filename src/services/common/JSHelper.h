#pragma once
// The script-boundary rules: the text "null" standing for no value, and Unix milliseconds.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace TessaryIPTV::JS::Common {

class JSHelper {
public:
    // None when input is none or exactly "null"; otherwise input unchanged.
    static std::optional<std::string> FixInputArgument(const std::optional<std::string>& input);
    // output, or "" for none.
    static std::string FixOutputArgument(const std::optional<std::string>& output);
    // Milliseconds since 1970-01-01 of the clock value (no time-zone conversion), truncated
    // toward zero.
    static std::int64_t ConvertToUnixTimeMS(const platform::DateTime& utcDate);
    static std::int64_t ConvertToUnixTimeSeconds(const platform::DateTime& utcDate);
    // 1970-01-01 (unspecified) plus timestamp / 1000 whole seconds; OutOfRange outside years
    // 1 to 9999.
    static platform::DateTime ConvertFromUnixTimeMSToDateTime(std::int64_t timestamp);
};

}  // namespace TessaryIPTV::JS::Common
