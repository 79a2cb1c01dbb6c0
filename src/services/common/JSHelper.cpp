#include "services/common/JSHelper.h"

#include "platform/core/Error.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view NullText = "null";
constexpr std::int64_t MillisecondsPerSecond = 1000;

// The clock-value difference from 1970-01-01, in ticks, whatever the kind.
std::int64_t TicksSinceEpoch(const platform::DateTime& date) noexcept {
    return date - platform::DateTime(platform::DateTime::UnixEpochTicks);
}

}  // namespace

std::optional<std::string> JSHelper::FixInputArgument(const std::optional<std::string>& input) {
    if (!input || *input == NullText) return std::nullopt;
    return input;
}

std::string JSHelper::FixOutputArgument(const std::optional<std::string>& output) { return output.value_or(""); }

// The tick count goes through a double: beyond 2^53 ticks (about 28 years from 1970) a value a
// tick or two short of a millisecond boundary can come out on it.
std::int64_t JSHelper::ConvertToUnixTimeMS(const platform::DateTime& utcDate) {
    return static_cast<std::int64_t>(static_cast<double>(TicksSinceEpoch(utcDate)) * 0.0001);
}

std::int64_t JSHelper::ConvertToUnixTimeSeconds(const platform::DateTime& utcDate) {
    return static_cast<std::int64_t>(static_cast<double>(TicksSinceEpoch(utcDate)) * 1e-7);
}

platform::DateTime JSHelper::ConvertFromUnixTimeMSToDateTime(std::int64_t timestamp) {
    const std::int64_t seconds = timestamp / MillisecondsPerSecond;  // the remainder is dropped
    constexpr std::int64_t Limit = platform::DateTime::MaxTicks / platform::DateTime::TicksPerSecond;
    if (seconds > Limit || seconds < -Limit)
        throw platform::Error(platform::ErrorKind::OutOfRange,
                              "Unix time " + std::to_string(timestamp) + " ms lies outside years 1 to 9999");
    return platform::DateTime(platform::DateTime::UnixEpochTicks).AddTicks(seconds * platform::DateTime::TicksPerSecond);
}

}  // namespace TessaryIPTV::JS::Common
