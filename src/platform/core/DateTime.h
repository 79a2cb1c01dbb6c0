#pragma once
// The calendar date-time the system's records and conversions share: 100-ns ticks since
// 0001-01-01 00:00:00 plus a kind. Years 1 to 9999; anything outside is an OutOfRange error.
// Local conversion goes through the system time zone.

#include <compare>
#include <cstdint>
#include <string>

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    DateTime() noexcept = default;  // 0001-01-01 00:00:00, unspecified
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const noexcept { return _ticks; }
    DateTimeKind Kind() const noexcept { return _kind; }

    int Year() const noexcept;
    int Month() const noexcept;
    int Day() const noexcept;
    int Hour() const noexcept;
    int Minute() const noexcept;
    int Second() const noexcept;
    int Millisecond() const noexcept;
    int DayOfWeek() const noexcept;  // 0 = Sunday … 6 = Saturday
    DateTime Date() const;           // midnight of the same day, same kind

    // Each fails with OutOfRange when the result leaves years 1 to 9999.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddDays(double days) const;

    static DateTime UtcNow();
    static DateTime Now();  // local
    // Utc → Local through the system time zone; Local stays; Unspecified counts as UTC.
    DateTime ToLocalTime() const;
    // Local → Utc through the system time zone; Utc stays; Unspecified counts as local.
    DateTime ToUniversalTime() const;

    // Clock-value difference in ticks; kinds are not looked at.
    std::int64_t operator-(const DateTime& other) const noexcept { return _ticks - other._ticks; }
    // Comparisons look at the clock value only, as the original platform does.
    bool operator==(const DateTime& other) const noexcept { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const noexcept { return _ticks <=> other._ticks; }

    // "yyyy-MM-dd HH:mm:ss.fffffff", for test messages.
    std::string ToString() const;
    // Formats with the custom specifiers dd, MM, yyyy, HH, mm, ss, fff; other characters stay.
    std::string Format(const std::string& pattern) const;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

// The clock the system reads "now" from; tests install a fixed one.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime Now() const = 0;
};

class SystemClock final : public IClock {
public:
    DateTime UtcNow() const override { return DateTime::UtcNow(); }
    DateTime Now() const override { return DateTime::Now(); }
};

}  // namespace platform
