#pragma once
// Numbers as JavaScript converts them for a typed parameter: ToInt32 and ToUint32 wrap modulo
// 2^32; an int64 parameter takes the truncated value, saturated at the ends of its range. NaN
// and the infinities give 0 for every integer type. Header-only, for the extension.

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::webext {

// The value modulo 2^32, in [0, 2^32).
inline std::uint32_t JsToUint32(double number) noexcept {
    if (!std::isfinite(number)) return 0;
    double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<std::uint32_t>(wrapped);
}

inline std::int32_t JsToInt32(double number) noexcept { return static_cast<std::int32_t>(JsToUint32(number)); }

inline std::int64_t JsToInt64(double number) noexcept {
    if (!std::isfinite(number)) return 0;
    const double truncated = std::trunc(number);
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (truncated >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (truncated <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(truncated);
}

}  // namespace platform::webext
