/*
 * Checks DateTime as a tick count from 0001-01-01 with a kind attached: building it, reading its
 * calendar fields, shifting, formatting, comparing and converting between local time and UTC. The
 * text form has seven decimals, so one tick is 100 ns. Conversions depend on the TZ variable, so
 * tests that need a zone call Use first and the fixture restores the old value afterwards. TZ
 * belongs to the whole process, so these tests must not run beside other threads that read the
 * zone.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Error.h"
#include "support/PlatformError.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::ErrorKind;
using tests::ExpectPlatformError;

constexpr std::int64_t Ms = DateTime::TicksPerMillisecond;

// Lets a test set TZ and puts the previous value back.
class DateTimeTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) _previous = tz;
    }
    void TearDown() override {
        if (_previous) setenv("TZ", _previous->c_str(), 1);
        else unsetenv("TZ");
        // The C library keeps the zone it last read, so the restored value is sure to count only
        // after tzset.
        tzset();
    }
    // Changes the environment without calling tzset, so the conversions that follow have to pick
    // up the new zone themselves.
    static void Use(const char* tz) { setenv("TZ", tz, 1); }

    // Holds no value when TZ was not set at all, which TearDown answers with unsetenv; a TZ that
    // was set but empty is put back as empty.
    std::optional<std::string> _previous;
};

TEST_F(DateTimeTest, CalendarFields) {
    struct Case { DateTime value; std::int64_t ticks; int dayOfWeek; const char* text; };
    // Ticks are worked out apart from the class. For 2000-02-29 12:30:45.678, take
    // 630,822,816,000,000,000 for January 1, add 59 days of 864,000,000,000 and then 45,045.678 s
    // of 10,000,000 ticks, which gives 630,874,242,456,780,000. Day of week counts from Sunday as
    // 0, so 0001-01-01 is a Monday.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0, 1, "0001-01-01 00:00:00.0000000"},
        {DateTime(), 0, 1, "0001-01-01 00:00:00.0000000"},
        {DateTime(1970, 1, 1), DateTime::UnixEpochTicks, 4, "1970-01-01 00:00:00.0000000"},
        {DateTime(2000, 1, 1), 630'822'816'000'000'000, 6, "2000-01-01 00:00:00.0000000"},
        {DateTime(2000, 2, 29, 12, 30, 45, 678), 630'874'242'456'780'000, 2, "2000-02-29 12:30:45.6780000"},
        {DateTime(1900, 3, 1), 599'317'056'000'000'000, 4, "1900-03-01 00:00:00.0000000"},
        {DateTime(2027, 1, 1), 639'343'584'000'000'000, 5, "2027-01-01 00:00:00.0000000"},
        {DateTime(DateTime::MaxTicks), DateTime::MaxTicks, 5, "9999-12-31 23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.Ticks(), c.ticks) << c.text;
        EXPECT_EQ(c.value.DayOfWeek(), c.dayOfWeek) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.Kind(), DateTimeKind::Unspecified);
    }
    const DateTime t(2021, 6, 5, 14, 3, 7, 42, DateTimeKind::Local);
    EXPECT_EQ(t.Year(), 2021);
    EXPECT_EQ(t.Month(), 6);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 3);
    EXPECT_EQ(t.Second(), 7);
    EXPECT_EQ(t.Millisecond(), 42);
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
}

// The C library's calendar is the oracle across the whole range.
TEST_F(DateTimeTest, CalendarAgreesWithGmtimeAcrossRange) {
    const std::int64_t lastDay = DateTime::MaxTicks / DateTime::TicksPerDay;
    const std::int64_t epochDay = DateTime::UnixEpochTicks / DateTime::TicksPerDay;
    // Visits each day from about 1917 to 2191 and every 17th day elsewhere, which keeps the run
    // short. 17 shares no factor with 7, so the coarse steps still pass through all weekdays.
    for (std::int64_t day = 0; day <= lastDay; day += (day < 800'000 && day > 700'000) ? 1 : 17) {
        const DateTime value(day * DateTime::TicksPerDay);
        // Negative for days before 1970, which gmtime_r accepts where time_t is signed.
        const std::time_t seconds = static_cast<std::time_t>((day - epochDay) * 86'400);
        std::tm utc{};
        ASSERT_NE(gmtime_r(&seconds, &utc), nullptr);
        // tm counts years from 1900 and months from 0, hence the two corrections. The last
        // comparison goes the other way, building the date from its fields and expecting the same
        // ticks.
        const bool same = value.Year() == utc.tm_year + 1900 && value.Month() == utc.tm_mon + 1 &&
                          value.Day() == utc.tm_mday && value.DayOfWeek() == utc.tm_wday &&
                          DateTime(value.Year(), value.Month(), value.Day()).Ticks() == value.Ticks();
        if (!same) FAIL() << "day " << day << ": " << value.ToString();
    }
}

TEST_F(DateTimeTest, OutsideTheRangeFails) {
    // Each lambda builds a temporary just for its constructor to throw; the last argument labels
    // the case in a failure.
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(-1); }, "ticks -1");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(DateTime::MaxTicks + 1); }, "ticks max + 1");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(0, 12, 31); }, "year 0");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(10000, 1, 1); }, "year 10000");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2023, 2, 29); }, "2023-02-29");
    // 1900 divides by 100 but not by 400, so it has no February 29, while 2000 in the calendar
    // table has one.
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(1900, 2, 29); }, "1900-02-29");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 13, 1); }, "month 13");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 4, 31); }, "April 31");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 0); }, "day 0");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 1, 24); }, "hour 24");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 1, 0, 60); }, "minute 60");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 1, 0, 0, 60); }, "second 60");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 1, 0, 0, 0, 1000); }, "millisecond 1000");
    ExpectPlatformError(ErrorKind::OutOfRange, [] { DateTime(2024, 1, 1, 0, 0, 0, -1); }, "millisecond -1");
}

TEST_F(DateTimeTest, AddRoundsToWholeMilliseconds) {
    const DateTime base(2024, 3, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    struct Case { DateTime result; std::int64_t expectedDelta; const char* label; };
    // Fractions round to the nearest millisecond with halves going away from zero: 0.0005 s is 0.5
    // ms and becomes 1 ms, -0.5 ms becomes -1 ms, and 1e-9 day is 0.0864 ms and becomes 0.
    // AddTicks takes whole ticks and is not rounded, so a shift of 1 or -7 ticks survives.
    const Case cases[] = {
        {base.AddMilliseconds(0.4), 0, "0.4 ms"},
        {base.AddMilliseconds(0.5), Ms, "0.5 ms"},
        {base.AddMilliseconds(-0.5), -Ms, "-0.5 ms"},
        {base.AddMilliseconds(-0.4), 0, "-0.4 ms"},
        {base.AddMilliseconds(1.4999), Ms, "1.4999 ms"},
        {base.AddSeconds(1.0004), 1000 * Ms, "1.0004 s"},
        {base.AddSeconds(0.0005), Ms, "0.0005 s"},
        {base.AddSeconds(-1.5), -1500 * Ms, "-1.5 s"},
        {base.AddMinutes(1.5), 90 * DateTime::TicksPerSecond, "1.5 min"},
        {base.AddDays(1), DateTime::TicksPerDay, "1 day"},
        {base.AddDays(-0.5), -12 * DateTime::TicksPerHour, "-0.5 day"},
        {base.AddDays(1e-9), 0, "1e-9 day"},
        {base.AddTicks(1), 1, "1 tick"},
        {base.AddTicks(-7), -7, "-7 ticks"},
    };
    for (const auto& c : cases) {
        // Subtracting two DateTime values gives a plain count of ticks, which is why the expected
        // deltas are integers.
        EXPECT_EQ(c.result - base, c.expectedDelta) << c.label;
        EXPECT_EQ(c.result.Kind(), DateTimeKind::Utc) << c.label;
    }
}

TEST_F(DateTimeTest, AddOutsideTheRangeFails) {
    const DateTime max(DateTime::MaxTicks);
    const DateTime min;
    // Both ends belong to the range: the full distance can be crossed in one step, and only the
    // next tick fails.
    EXPECT_EQ(min.AddTicks(DateTime::MaxTicks), max);
    EXPECT_EQ(max.AddTicks(-DateTime::MaxTicks), min);
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { max.AddTicks(1); }, "max + 1 tick");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddTicks(-1); }, "min - 1 tick");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddTicks(std::numeric_limits<std::int64_t>::min()); }, "min + int64 min");
    // This sum does not fit in 64 bits, so a range check made on the finished signed sum would
    // come too late.
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { max.AddTicks(std::numeric_limits<std::int64_t>::max()); }, "max + int64 max");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { max.AddMilliseconds(1); }, "max + 1 ms");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddSeconds(-0.001); }, "min - 1 ms");
    // The range holds 3,652,059 days, numbered from 0, so adding that many to the first lands on
    // the first tick of year 10000.
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddDays(3'652'059); }, "min + all days");
    // Values this large cannot be converted to a 64-bit integer, so they have to be refused while
    // still floating point.
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddDays(1e300); }, "1e300 days");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddDays(-1e300); }, "-1e300 days");
    // NaN compares false with both limits, so a check that only asks "too small or too large"
    // would let it through.
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddMinutes(std::nan("")); }, "NaN minutes");
    ExpectPlatformError(ErrorKind::OutOfRange, [&] { min.AddSeconds(std::numeric_limits<double>::infinity()); }, "infinite seconds");
}

TEST_F(DateTimeTest, DateKeepsDayAndKind) {
    // The extra 4567 ticks lie below a millisecond, so Date must clear more than the fields the
    // constructor can set.
    const DateTime t = DateTime(2024, 5, 6, 13, 14, 15, 123, DateTimeKind::Local).AddTicks(4567);
    const DateTime date = t.Date();
    EXPECT_EQ(date.ToString(), "2024-05-06 00:00:00.0000000");
    EXPECT_EQ(date.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).Date(), DateTime(9999, 12, 31));
}

TEST_F(DateTimeTest, Format) {
    const DateTime t(2021, 6, 5, 14, 3, 7, 42);
    struct Case { const char* pattern; const char* expected; };
    // Only the full-length tokens are replaced; single letters stay as text. In "ffff" the first
    // three letters become 042 and the fourth is left over, giving "042f".
    const Case cases[] = {
        {"dd-MM-yyyy HH:mm:ss.fff", "05-06-2021 14:03:07.042"},
        {"yyyyMMdd_HHmmss", "20210605_140307"},
        {"[d M y H m s f]", "[d M y H m s f]"},
        {"ffff", "042f"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(t.Format(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(DateTime(5, 1, 2).Format("yyyy-MM-dd"), "0005-01-02");
}

TEST_F(DateTimeTest, ComparisonsIgnoreKind) {
    // Equality and order look at the ticks alone, so values that name different instants in UTC
    // and local time still compare equal.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_LT(DateTime(5, DateTimeKind::Local), DateTime(6, DateTimeKind::Utc));
    EXPECT_EQ(DateTime(9) - DateTime(5), 4);
    EXPECT_EQ(DateTime(5) - DateTime(9), -4);
}

// POSIX zone rules, which need no zone database. The sign is reversed, so CET-1 is one hour east
// of UTC. M3.5.0 means the last Sunday in March and M3.2.0 the second; a change happens at 02:00
// unless a time follows the slash.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* EasternAmerica = "EST5EDT,M3.2.0,M11.1.0";

TEST_F(DateTimeTest, ConversionsFollowTheSystemZone) {
    struct Case { const char* tz; DateTime utc; const char* local; };
    // Summer and winter dates prove that the offset is looked up for each instant. The 1969 value
    // lies 0.4998766 s before the Unix epoch, so it checks that ticks below a second survive a
    // negative time: 23:59:59.5001234 becomes 00:59:59.5001234 an hour further on.
    const Case cases[] = {
        {CentralEurope, DateTime(2021, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc), "2021-01-15 13:00:00.0000000"},
        {CentralEurope, DateTime(2021, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc), "2021-07-15 14:00:00.0000000"},
        {CentralEurope, DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).AddTicks(1234),
         "1970-01-01 00:59:59.5001234"},
        {EasternAmerica, DateTime(2021, 1, 15, 3, 0, 0, 0, DateTimeKind::Utc), "2021-01-14 22:00:00.0000000"},
        {EasternAmerica, DateTime(2021, 7, 1, 0, 0, 0, 999, DateTimeKind::Utc), "2021-06-30 20:00:00.9990000"},
        {"UTC0", DateTime(2021, 7, 1, 10, 11, 12, 0, DateTimeKind::Utc), "2021-07-01 10:11:12.0000000"},
    };
    for (const auto& c : cases) {
        Use(c.tz);
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.ToString(), c.local) << c.tz << " " << c.utc.ToString();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        // The way back is exact only because no case falls in the hour that repeats when summer
        // time ends; such a local time stands for two instants.
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Ticks(), c.utc.Ticks()) << c.tz << " " << c.utc.ToString();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    }
}

TEST_F(DateTimeTest, KindDecidesWhatIsConverted) {
    Use(CentralEurope);
    // One clock reading under three kinds. A value already of the target kind keeps its ticks,
    // while an unspecified one is taken to be of the opposite kind and is shifted by the winter
    // offset of one hour.
    const DateTime clock(2021, 1, 15, 12, 0);
    const DateTime local(clock.Ticks(), DateTimeKind::Local);
    const DateTime utc(clock.Ticks(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToLocalTime().Ticks(), clock.Ticks());
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), clock.Ticks());
    EXPECT_EQ(clock.ToLocalTime().ToString(), "2021-01-15 13:00:00.0000000");      // counted as UTC
    EXPECT_EQ(clock.ToUniversalTime().ToString(), "2021-01-15 11:00:00.0000000");  // counted as local
}

TEST_F(DateTimeTest, ConversionsStopAtTheEndsOfTheRange) {
    Use(CentralEurope);
    // Unlike the Add methods, a conversion that would leave the range stops at its end and does
    // not throw. East of UTC, going to local time overruns the maximum and going to UTC falls
    // below 0; west of UTC it is the other way round, hence the second zone.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
    Use(EasternAmerica);
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToLocalTime().Ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToUniversalTime().Ticks(), DateTime::MaxTicks);
}

TEST_F(DateTimeTest, NowReadsTheSystemClock) {
    Use("XYZ-3");  // three hours east of UTC all year
    // UTC is read first, so the difference can't be less than three hours unless the system clock
    // is set back between the reads. The 60 seconds allow for a slow run.
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    const std::int64_t offset = local - utc;
    EXPECT_GE(offset, 3 * DateTime::TicksPerHour);
    EXPECT_LT(offset, 3 * DateTime::TicksPerHour + 60 * DateTime::TicksPerSecond);
    // std::time gives whole seconds and is read later than utc, so the two are compared with a
    // margin in both directions.
    const std::int64_t fromTime = DateTime::UnixEpochTicks + std::time(nullptr) * DateTime::TicksPerSecond;
    EXPECT_LT(std::llabs(utc.Ticks() - fromTime), 60 * DateTime::TicksPerSecond);
    const platform::SystemClock clock;
    EXPECT_GE(clock.UtcNow(), utc);
}

}  // namespace
