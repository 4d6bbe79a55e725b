/*
 * Converts between calendar fields and a single count of 100 ns ticks, with range checks on the
 * arithmetic. Building a DateTime from fields turns the date into a day number and adds the time
 * of day; the year, month and day getters and the text writers split that number again through one
 * shared routine, on each call. Fractional spans share one rounding helper. Parse checks its
 * fields before it builds anything, so bad text gives nullopt and not an exception. The only
 * mutable shared state is the atomic override that Now() consults first.
 */
#include "engine/base/DateTime.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
// Row 1 is for leap years. The 13th entry, the length of the year, gives December an end and stops
// the month search in CivilFromDays.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// Ticks of the override for Now(), or -1 when the real clock is used.
std::atomic<int64_t> nowOverrideTicks{-1};

// Days from 0001-01-01 to the start of `year`: 365 for each earlier year plus its leap days. For
// 2001, y is 2000 and the sum is 730000 + 500 - 20 + 5 = 730485.
int64_t DaysBeforeYear(int year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year, month, day, dayOfYear;
};

// Peels 400, 100, 4 and 1 year cycles off a zero-based day number, which must not be negative.
// Counting from year 1 puts the leap day at the end of its cycle. Day 730485 is five 400-year
// cycles with nothing left, so 2001-01-01.
Civil CivilFromDays(int64_t days) {
    int n400 = static_cast<int>(days / kDaysPer400Years);
    int rest = static_cast<int>(days % kDaysPer400Years);
    int n100 = rest / kDaysPer100Years;
    // A 400-year cycle has 146097 days, one more than 4 x 36524, so its last day divides to 4 and
    // would come out as 1 January of the next year.
    if (n100 == 4) n100 = 3;  // the last day of a 400-year cycle
    rest -= n100 * kDaysPer100Years;
    int n4 = rest / kDaysPer4Years;
    rest -= n4 * kDaysPer4Years;
    int n1 = rest / 365;
    // In the same way day 1460 of a four-year group divides to 4; with 3 the rest is 365, which is
    // day 366 of the leap year.
    if (n1 == 4) n1 = 3;  // the last day of a leap year
    rest -= n1 * 365;
    Civil civil{};
    civil.year = n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1;
    civil.dayOfYear = rest + 1;
    const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(civil.year) ? 1 : 0];
    int month = 1;
    // `rest` is still zero-based: in a common year 31 is not below before[1] = 31, so the search
    // moves on to month 2, day 1.
    while (rest >= before[month])
        ++month;
    civil.month = month;
    civil.day = rest - before[month - 1] + 1;
    return civil;
}

TimeSpan SpanFrom(double value, int64_t ticksPerUnit) {
    // NaN would pass both range comparisons below and reach the cast, so it is caught first.
    if (std::isnan(value)) throw std::overflow_error("TimeSpan from NaN");
    double milliseconds =
        value * static_cast<double>(ticksPerUnit / TimeSpan::kTicksPerMillisecond);
    // Anything finer than a millisecond is lost here: FromSeconds(1.23456) is 1234.56 ms, which
    // becomes 1235 ms or 12350000 ticks.
    double rounded = std::round(milliseconds);
    constexpr double kLimit = 9.2233720368547758e18 / TimeSpan::kTicksPerMillisecond;
    // Checked while still a double, because casting a value outside int64_t's range is undefined.
    if (rounded >= kLimit || rounded <= -kLimit) throw std::overflow_error("TimeSpan too long");
    return TimeSpan(static_cast<int64_t>(rounded) * TimeSpan::kTicksPerMillisecond);
}

int64_t TimeTicks(int hour, int minute, int second) {
    return hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
           second * TimeSpan::kTicksPerSecond;
}

// Reads 1 to `maxDigits` digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, int maxDigits) {
    int value = 0, digits = 0;
    // Digits past `maxDigits` stay unread for the caller's next check to refuse: "12345" read as a
    // year leaves "5" where a separator must be.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// Moves `pos` only on a match, so Parse can also use it to probe for the optional seconds and
// fraction.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return SpanFrom(value, kTicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return SpanFrom(value, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return SpanFrom(value, kTicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return SpanFrom(value, kTicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return SpanFrom(value, kTicksPerDay);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    // Signed overflow is undefined, so it has to be detected by the builtin and not by looking at
    // the sum afterwards.
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) throw std::overflow_error("TimeSpan sum");
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        throw std::overflow_error("TimeSpan difference");
    }
    return TimeSpan(difference);
}

TimeSpan operator-(TimeSpan a) {
    // Uses the checked subtraction, so the minimum tick count, which has no positive counterpart,
    // throws.
    return TimeSpan() - a;
}

std::string TimeSpan::ToString() const {
    // The magnitude through the unsigned type keeps the minimum value defined.
    uint64_t magnitude = ticks_ < 0 ? ~static_cast<uint64_t>(ticks_) + 1 : ticks_;
    uint64_t days = magnitude / kTicksPerDay;
    uint64_t rest = magnitude % kTicksPerDay;
    char buffer[64];
    // Each piece is appended at the length written so far. A span of -90061.5 seconds gives "-",
    // "1.", "01:01:01" and ".5000000".
    int length = std::snprintf(buffer, sizeof(buffer), "%s", ticks_ < 0 ? "-" : "");
    if (days > 0) {
        length += std::snprintf(buffer + length, sizeof(buffer) - length, "%llu.",
                                static_cast<unsigned long long>(days));
    }
    length += std::snprintf(buffer + length, sizeof(buffer) - length, "%02d:%02d:%02d",
                            static_cast<int>(rest / kTicksPerHour),
                            static_cast<int>(rest / kTicksPerMinute % 60),
                            static_cast<int>(rest / kTicksPerSecond % 60));
    if (rest % kTicksPerSecond != 0) {
        std::snprintf(buffer + length, sizeof(buffer) - length, ".%07d",
                      static_cast<int>(rest % kTicksPerSecond));
    }
    return buffer;
}

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    if (!IsValidTicks(ticks)) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("DateTime fields out of range");
    }
    // The month is a valid table index only because the fields were checked above. 2001-03-01
    // gives 730485 + 59 + 0 = 730544 days.
    int64_t days =
        DaysBeforeYear(year) + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
    ticks_ = days * TimeSpan::kTicksPerDay + TimeTicks(hour, minute, second) +
             millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::Now() {
    int64_t forced = nowOverrideTicks.load(std::memory_order_relaxed);
    // Zero is a valid override, the minimum date, so only a negative value means that none is set.
    if (forced >= 0) return DateTime(forced);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0. A leap second can show as 60, which the
    // constructor would refuse, so it is held at 59.
    DateTime at(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec > 59 ? 59 : local.tm_sec);
    return at.AddTicks(now.tv_nsec / 100);
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
    // The override is a single value that publishes no other data, so relaxed ordering is enough.
    nowOverrideTicks.store(now ? now->Ticks() : -1, std::memory_order_relaxed);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(ticks_ / TimeSpan::kTicksPerDay).dayOfYear;
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t delta = span.Ticks();
    // Neither test can overflow: the first subtracts a positive delta from the maximum, the second
    // adds a negative delta to ticks_, which is never negative.
    if ((delta > 0 && ticks_ > kMaxTicks - delta) || (delta < 0 && ticks_ + delta < 0)) {
        throw std::out_of_range("DateTime arithmetic out of range");
    }
    return DateTime(ticks_ + delta);
}

DateTime operator-(DateTime at, TimeSpan span) {
    int64_t ticks = 0;
    // Subtracts directly instead of adding the negated span, because the minimum span cannot be
    // negated and would raise overflow_error, not out_of_range.
    if (__builtin_sub_overflow(at.ticks_, span.Ticks(), &ticks) || !DateTime::IsValidTicks(ticks)) {
        throw std::out_of_range("DateTime arithmetic out of range");
    }
    return DateTime(ticks);
}

std::string DateTime::ToString() const {
    Civil civil = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%04d/%d/%d %d:%02d:%02d", civil.year, civil.month,
                  civil.day, Hour(), Minute(), Second());
    return buffer;
}

std::string DateTime::ToRoundTripString() const {
    Civil civil = CivilFromDays(ticks_ / TimeSpan::kTicksPerDay);
    char buffer[40];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%07d", civil.year,
                  civil.month, civil.day, Hour(), Minute(), Second(),
                  static_cast<int>(ticks_ % TimeSpan::kTicksPerSecond));
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    size_t pos = 0;
    auto year = ReadNumber(text, pos, 4);
    if (!year || pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return std::nullopt;
    // The separator found after the year must also follow the month, so "2026/12-18" is refused.
    char separator = text[pos++];
    auto month = ReadNumber(text, pos, 2);
    if (!month || !Expect(text, pos, separator)) return std::nullopt;
    auto day = ReadNumber(text, pos, 2);
    if (!day) return std::nullopt;

    int hour = 0, minute = 0, second = 0, fraction = 0;
    if (pos < text.size()) {
        if (text[pos] != 'T' && !IsBlank(text[pos])) return std::nullopt;
        ++pos;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        auto h = ReadNumber(text, pos, 2);
        if (!h || !Expect(text, pos, ':')) return std::nullopt;
        auto m = ReadNumber(text, pos, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (Expect(text, pos, ':')) {
            auto s = ReadNumber(text, pos, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (Expect(text, pos, '.')) {
                size_t start = pos;
                auto f = ReadNumber(text, pos, 7);
                if (!f) return std::nullopt;
                fraction = *f;
                // The digits are the left end of a seven-digit tick count: ".5" reads as 5 and six
                // more tens make it 5000000. An eighth digit stays unread and fails the length
                // check below.
                for (size_t digits = pos - start; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        if (pos != text.size()) return std::nullopt;
    }
    // The month tests must come before DaysInMonth, which throws for a bad month.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    return DateTime(*year, *month, *day, hour, minute, second).AddTicks(fraction);
}

}  // namespace engine
