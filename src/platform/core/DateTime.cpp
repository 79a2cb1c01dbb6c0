/*
 * Stores a moment as 100-nanosecond ticks since 0001-01-01 together with a kind, and derives
 * calendar fields, sums, zone conversions and text from them. The calendar helpers count days from
 * 1970-01-01, so their callers shift by UnixEpochDays. Constructors and additions throw when a
 * value leaves years 1 to 9999, whereas a zone conversion clamps a result that crosses either end.
 * Conversions pass whole seconds through the C library's zone rules and carry the sub-second ticks
 * around them.
 */
#include "platform/core/DateTime.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Error.h"

namespace platform {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;
// The whole range in milliseconds; an added amount must lie strictly inside it.
constexpr std::int64_t MaxMilliseconds = (DateTime::MaxTicks + 1) / DateTime::TicksPerMillisecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochDays = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

struct Civil {
    int year;
    int month;
    int day;
};

// Proleptic Gregorian calendar, days counted from 1970-01-01 (after H. Hinnant's algorithms).
constexpr std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
    // January and February count as months 10 and 11 of the previous year, so the leap day comes
    // last in the counted year and needs no special case.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted by 399 first: y = -1 gives
    // -400 / 400 = -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for m = 1,
    // 61 for m = 2.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years of 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For that date era is 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080
    // and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// Undoes DaysFromCivil: finds the era, then the year, the March-based month and the day.
constexpr Civil CivilFromDays(std::int64_t days) noexcept {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365, so that the last day of a leap year stays in
    // its year: dayOfEra 1460 gives (1460 - 1) / 365 = 3, where a plain division would give 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// These pin both ends of the range at compile time: 0001-01-01 must be day 0 of the ticks, and the
// day after 9999-12-31 the first one past MaxTicks.
static_assert(DaysFromCivil(1, 1, 1) == -UnixEpochDays);
static_assert(DaysFromCivil(10000, 1, 1) + UnixEpochDays == (DateTime::MaxTicks + 1) / DateTime::TicksPerDay);

constexpr bool IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Needs a month from 1 to 12, as it indexes the table; the constructor therefore tests month
// before calling it.
constexpr int DaysInMonth(int year, int month) noexcept {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

[[noreturn]] void OutOfRange(const std::string& what) { throw Error(ErrorKind::OutOfRange, what); }

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        OutOfRange("Ticks " + std::to_string(ticks) + " lie outside years 1 to 9999");
    return ticks;
}

// Whole seconds since 1970 (floored) and the ticks past them.
void SplitUnix(std::int64_t ticks, std::time_t& seconds, std::int64_t& remainder) noexcept {
    const std::int64_t sinceEpoch = ticks - DateTime::UnixEpochTicks;
    std::int64_t whole = sinceEpoch / DateTime::TicksPerSecond;
    remainder = sinceEpoch % DateTime::TicksPerSecond;
    // Keeps the remainder from going negative for times before 1970: one tick before the epoch
    // becomes second -1 with 9999999 ticks.
    if (remainder < 0) {
        remainder += DateTime::TicksPerSecond;
        --whole;
    }
    seconds = static_cast<std::time_t>(whole);
}

// A conversion that crosses either end of the range stops at it, as the original platform does.
DateTime Clamped(std::int64_t ticks, DateTimeKind kind) noexcept {
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return DateTime(ticks, kind);
}

void AppendNumber(std::string& text, int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    text += buffer;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(CheckedTicks(ticks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _kind(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        OutOfRange("Date " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) +
                   " is not a calendar day of years 1 to 9999");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        OutOfRange("Time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second) +
                   "." + std::to_string(millisecond) + " is not a time of day");
    const std::int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    _ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
             millisecond * TicksPerMillisecond;
}

int DateTime::Year() const noexcept { return CivilFromDays(_ticks / TicksPerDay - UnixEpochDays).year; }
int DateTime::Month() const noexcept { return CivilFromDays(_ticks / TicksPerDay - UnixEpochDays).month; }
int DateTime::Day() const noexcept { return CivilFromDays(_ticks / TicksPerDay - UnixEpochDays).day; }
int DateTime::Hour() const noexcept { return static_cast<int>(_ticks / TicksPerHour % 24); }
int DateTime::Minute() const noexcept { return static_cast<int>(_ticks / TicksPerMinute % 60); }
int DateTime::Second() const noexcept { return static_cast<int>(_ticks / TicksPerSecond % 60); }
int DateTime::Millisecond() const noexcept { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const noexcept { return static_cast<int>((_ticks / TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TicksPerDay, _kind); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares with the room left on each side instead of adding first, so a huge amount cannot
    // overflow the 64-bit sum.
    if (ticks < -_ticks || ticks > MaxTicks - _ticks)
        OutOfRange("Adding " + std::to_string(ticks) + " ticks to " + ToString() + " leaves years 1 to 9999");
    return DateTime(_ticks + ticks, _kind);
}

// The amount is rounded half away from zero to whole milliseconds before it is added.
static DateTime AddScaled(const DateTime& time, double value, std::int64_t millisecondsPerUnit) {
    // The half added here and the truncating cast below do the rounding together: 2.5 ms becomes
    // 3.0 and then 3, -2.5 becomes -3.0 and then -3.
    const double milliseconds = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too;
    // converting it to an integer would be undefined.
    if (!(milliseconds > -static_cast<double>(MaxMilliseconds) && milliseconds < static_cast<double>(MaxMilliseconds)))
        OutOfRange("Adding " + std::to_string(value) + " to " + time.ToString() + " leaves years 1 to 9999");
    return time.AddTicks(static_cast<std::int64_t>(milliseconds) * DateTime::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const { return AddScaled(*this, milliseconds, 1); }
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(*this, seconds, 1000); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(*this, minutes, 60'000); }
DateTime DateTime::AddDays(double days) const { return AddScaled(*this, days, MillisecondsPerDay); }

DateTime DateTime::UtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime(UnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * TicksPerSecond + now.tv_nsec / 100,
                    DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const {
    // Any kind other than Local is read as UTC.
    if (_kind == DateTimeKind::Local) return *this;
    std::time_t seconds = 0;
    std::int64_t remainder = 0;
    SplitUnix(_ticks, seconds, remainder);
    // localtime_r need not read TZ again by itself.
    tzset();
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) OutOfRange("No local time for " + ToString());
    const std::int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + UnixEpochDays;
    // std::tm holds whole seconds only, so the remainder split off earlier is added back here.
    const std::int64_t ticks = days * TicksPerDay + local.tm_hour * TicksPerHour + local.tm_min * TicksPerMinute +
                               local.tm_sec * TicksPerSecond + remainder;
    return Clamped(ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is read as local time.
    if (_kind == DateTimeKind::Utc) return *this;
    std::tm local{};
    local.tm_year = Year() - 1900;
    local.tm_mon = Month() - 1;
    local.tm_mday = Day();
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    local.tm_isdst = -1;  // let the zone rules decide
    local.tm_wday = -1;   // mktime sets it on success; -1 is also a valid answer
    const std::time_t seconds = mktime(&local);
    if (local.tm_wday == -1) OutOfRange("No universal time for " + ToString());
    const std::int64_t subSecond = _ticks % TicksPerSecond;
    return Clamped(UnixEpochTicks + static_cast<std::int64_t>(seconds) * TicksPerSecond + subSecond,
                   DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    std::string text = Format("yyyy-MM-dd HH:mm:ss.");
    // Writes the ticks within the second as seven digits, since Format has no token finer than
    // milliseconds.
    AppendNumber(text, static_cast<int>(_ticks % TicksPerSecond), 7);
    return text;
}

// Scans from left to right, replacing a known token with its field, zero-padded to the token's
// length, and copying other characters as they are. 5 March under "dd/MM" gives "05/03", while a
// lone "d" stays a "d". There is no way to quote a token.
std::string DateTime::Format(const std::string& pattern) const {
    struct Specifier {
        std::string_view token;
        int (DateTime::*part)() const noexcept;
    };
    static constexpr Specifier Specifiers[] = {
        {"yyyy", &DateTime::Year},   {"fff", &DateTime::Millisecond}, {"dd", &DateTime::Day},
        {"MM", &DateTime::Month},    {"HH", &DateTime::Hour},         {"mm", &DateTime::Minute},
        {"ss", &DateTime::Second},
    };
    std::string text;
    const std::string_view rest(pattern);
    for (std::size_t i = 0; i < rest.size();) {
        bool matched = false;
        for (const auto& specifier : Specifiers) {
            // Near the end of the pattern substr returns fewer characters, so a cut-off token does
            // not match and is copied as text.
            if (rest.substr(i, specifier.token.size()) == specifier.token) {
                AppendNumber(text, (this->*specifier.part)(), static_cast<int>(specifier.token.size()));
                i += specifier.token.size();
                matched = true;
                break;
            }
        }
        if (!matched) text.push_back(rest[i++]);
    }
    return text;
}

}  // namespace platform
