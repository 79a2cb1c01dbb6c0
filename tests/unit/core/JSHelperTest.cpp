/*
 * Checks how JSHelper turns script arguments and Unix times into native values and back. Arguments
 * map between the text "null" or an empty text and a missing value, differently in each direction.
 * Times are measured from Epoch with no zone shift, and fractions are cut toward zero, so the two
 * directions are not exact inverses: going back to a DateTime loses the milliseconds.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Error.h"
#include "services/common/JSHelper.h"
#include "support/PlatformError.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using TessaryIPTV::JS::Common::JSHelper;

const DateTime Epoch(1970, 1, 1);

TEST(JSHelper, FixInputArgument) {
    struct Case { std::optional<std::string> input; std::optional<std::string> expected; };
    // Only the exact lower-case word counts as missing; other case, added blanks and the empty
    // text pass through unchanged.
    const Case cases[] = {
        {"null", std::nullopt}, {std::nullopt, std::nullopt}, {"NULL", "NULL"}, {"Null", "Null"},
        {" null", " null"},     {"null ", "null "},           {"", ""},         {"abc", "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSHelper::FixInputArgument(c.input), c.expected) << c.input.value_or("<none>");
}

TEST(JSHelper, FixOutputArgument) {
    // A missing value leaves as an empty text, not as "null", so output does not mirror input.
    EXPECT_EQ(JSHelper::FixOutputArgument(std::nullopt), "");
    EXPECT_EQ(JSHelper::FixOutputArgument(std::string("null")), "null");
    EXPECT_EQ(JSHelper::FixOutputArgument(std::string("x")), "x");
}

TEST(JSHelper, ToUnixTimeTruncatesTowardZero) {
    struct Case { DateTime date; std::int64_t ms; std::int64_t seconds; };
    // Cutting toward zero differs from rounding down before 1970. 23:59:58.001 is -1,999 ms and
    // gives -1 second, where rounding down would give -2; 23:59:59.9995 is half a millisecond
    // before the epoch and gives 0.
    const Case cases[] = {
        {Epoch, 0, 0},
        {Epoch.AddTicks(9'000), 0, 0},                              // 00:00:00.0009
        {DateTime(1969, 12, 31, 23, 59, 59, 999).AddTicks(5'000), 0, 0},  // 23:59:59.9995
        {DateTime(1970, 1, 1, 0, 0, 1), 1'000, 1},
        {DateTime(1970, 1, 1, 0, 0, 1, 999), 1'999, 1},
        {DateTime(1969, 12, 31, 23, 59, 58, 1), -1'999, -1},
        {DateTime(1969, 12, 31, 23, 59, 59), -1'000, -1},
        {DateTime(2021, 6, 5), 1'622'851'200'000, 1'622'851'200},
        {DateTime(2021, 6, 5, 14, 3, 7, 42), 1'622'901'787'042, 1'622'901'787},
        {DateTime(1, 1, 1), -62'135'596'800'000, -62'135'596'800},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), 253'402'300'799'999, 253'402'300'799},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSHelper::ConvertToUnixTimeMS(c.date), c.ms) << c.date.ToString();
        EXPECT_EQ(JSHelper::ConvertToUnixTimeSeconds(c.date), c.seconds) << c.date.ToString();
    }
}

TEST(JSHelper, ToUnixTimeIgnoresKind) {
    const DateTime clock(2021, 6, 5, 14, 3, 7, 42);
    // The clock reading is used as it stands for each kind. A shift for Local would make the
    // result depend on the zone of the machine.
    for (const auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local})
        EXPECT_EQ(JSHelper::ConvertToUnixTimeMS(DateTime(clock.Ticks(), kind)), 1'622'901'787'042);
}

TEST(JSHelper, FromUnixTimeKeepsWholeSeconds) {
    struct Case { std::int64_t ms; DateTime expected; };
    // Milliseconds are dropped toward zero, so -999 gives the epoch itself and -1,999 gives one
    // second before it. The first and last seconds of the DateTime range are both accepted.
    const Case cases[] = {
        {0, Epoch},
        {999, Epoch},
        {-999, Epoch},
        {1'999, DateTime(1970, 1, 1, 0, 0, 1)},
        {-1'999, DateTime(1969, 12, 31, 23, 59, 59)},
        {1'622'901'787'042, DateTime(2021, 6, 5, 14, 3, 7)},
        {-62'135'596'800'000, DateTime(1, 1, 1)},
        {253'402'300'799'999, DateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        const DateTime result = JSHelper::ConvertFromUnixTimeMSToDateTime(c.ms);
        EXPECT_EQ(result.Ticks(), c.expected.Ticks()) << c.ms << " gave " << result.ToString();
        EXPECT_EQ(result.Kind(), DateTimeKind::Unspecified);
    }
}

TEST(JSHelper, FromUnixTimeOutsideTheRangeFails) {
    // The upper value is one millisecond past the last accepted one. The lower is a full second
    // below year 1, since a smaller step would be cut back into the range. The two 64-bit limits
    // would overflow if scaled to ticks unchecked.
    const std::int64_t outside[] = {
        -62'135'596'801'000, 253'402'300'800'000, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
    };
    for (const std::int64_t ms : outside) {
        tests::ExpectPlatformError(platform::ErrorKind::OutOfRange,
                                   [&] { JSHelper::ConvertFromUnixTimeMSToDateTime(ms); }, std::to_string(ms));
    }
}

}  // namespace
