#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed span of time in 100-nanosecond ticks.
class TimeSpan {
  public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 600'000'000;
    static constexpr int64_t kTicksPerHour = 36'000'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest whole millisecond (halves away from zero). NaN or a span beyond
    // the tick range throws std::overflow_error.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return ticks_; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }

    // Components, each truncated toward zero and carrying the span's sign.
    int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    // "[-][d.]hh:mm:ss[.fffffff]", the fraction only when not zero.
    std::string ToString() const;

    // Sums and negations beyond the tick range throw std::overflow_error.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a);
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  private:
    int64_t ticks_ = 0;
};

// A local date and time: ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, up to 9999-12-31 23:59:59.9999999. No time zone is attached; Now() reads the local
// wall clock. Constructing or moving outside that range throws std::out_of_range.
class DateTime {
  public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;  // MinValue
    explicit DateTime(int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    static bool IsValidTicks(int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

    // The local wall clock, or the override while one is set.
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }
    // Test seam: a fixed answer for Now(); nullopt returns to the real clock.
    static void SetNowOverride(std::optional<DateTime> now);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // std::out_of_range for a bad month

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000);
    }
    int DayOfWeek() const;  // 0 = Sunday ... 6 = Saturday
    int DayOfYear() const;  // 1 ... 366

    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    // The fractional forms round to the nearest millisecond, as TimeSpan::From... do.
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }

    friend DateTime operator+(DateTime at, TimeSpan span) { return at.Add(span); }
    friend DateTime operator-(DateTime at, TimeSpan span);
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend auto operator<=>(DateTime, DateTime) = default;

    // The default text, to the second: "2026/12/18 9:05:03" (year in four digits, month, day
    // and hour without leading zeros). Sub-second ticks are not written.
    std::string ToString() const;
    // Every tick: "2026-12-18T09:05:03.1234567".
    std::string ToRoundTripString() const;

    // Reads both forms above: a date "y/M/d" or "y-M-d" (1 to 4 year digits, 1 or 2 for month
    // and day), optionally followed by a blank or 'T' and "H:m", "H:m:s" or "H:m:s.fffffff"
    // (1 to 7 fraction digits). Blanks at both ends are ignored. A date alone is midnight.
    // Anything else, or an impossible date or time, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

  private:
    int64_t ticks_ = 0;
};

}  // namespace engine
