/*
 * Checks the calendar type against known tick counts, against a day-by-day walk of its whole
 * range, and through its arithmetic, text forms and clock. An instant is a count of 100-nanosecond
 * ticks from the start of year 1, and the difference of two instants is a TimeSpan in the same
 * unit. Results outside the calendar throw std::out_of_range and spans that do not fit throw
 * std::overflow_error, while unreadable text gives an empty result. The clock override is shared
 * state, so the test that sets it also clears it.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

TEST(DateTime, KnownDatesHaveTheirTicksAndCalendarFields) {
    struct Case {
        int year, month, day;
        int64_t ticks;
        int dayOfWeek, dayOfYear;
    };
    // A day is 864000000000 ticks, so 1970/1/1, which is 719162 days after the start, is
    // 621355968000000000. Days of the week count Monday as 1, and days of the year start at 1:
    // 2000/2/29 is 31 + 29 = 60.
    const Case cases[] = {
        {1, 1, 1, 0, 1, 1},
        {1970, 1, 1, 621355968000000000, 4, 1},
        {2000, 2, 29, 630873792000000000, 2, 60},
        {2024, 12, 31, 638712000000000000, 2, 366},
        {2026, 12, 18, 639331488000000000, 5, 352},
        {9999, 12, 31, 3155378112000000000, 5, 365},
    };
    for (const Case& c : cases) {
        DateTime date(c.year, c.month, c.day);
        EXPECT_EQ(date.Ticks(), c.ticks) << c.year << '-' << c.month << '-' << c.day;
        // Built from the literal tick count and not from `date`, so an error that cancels out
        // between the two directions still shows.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    DateTime moment(2026, 12, 18, 13, 18, 43, 123);
    // 13:18:43.123 is 47923.123 seconds, which adds 479231230000 ticks to the midnight value in
    // the table.
    EXPECT_EQ(moment.Ticks(), 639331967231230000);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 18);
    EXPECT_EQ(moment.Second(), 43);
    EXPECT_EQ(moment.Millisecond(), 123);
    EXPECT_EQ(moment.Date(), DateTime(2026, 12, 18));
    // The last instant is one tick before the year 10000 would begin.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
}

// Keeps its own calendar in year, month and day and compares it with the fields computed from
// ticks. Only DaysInMonth is borrowed from the code under test. The assertions are fatal because
// one slip would make the days after it fail too.
TEST(DateTime, EveryDayOfTheRangeMapsToTheNextCalendarDay) {
    int year = 1, month = 1, day = 1;
    // The division rounds down to the index of the last day, so the comparison must include it.
    for (int64_t days = 0; days <= DateTime::MaxValue().Ticks() / TimeSpan::kTicksPerDay; ++days) {
        DateTime at(days * TimeSpan::kTicksPerDay);
        ASSERT_EQ(at.Year(), year) << days;
        ASSERT_EQ(at.Month(), month) << days;
        ASSERT_EQ(at.Day(), day) << days;
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

TEST(DateTime, InvalidFieldsAndRangeEndsThrow) {
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
    // 1900 is divisible by 100 but not by 400 and so has no February 29, while 2000 has one.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(int64_t{-1}), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // INT64_MIN has no positive counterpart in 64 bits. Subtracting it must therefore not go
    // through a plain negation, and the range error must appear instead of a wrapped value.
    EXPECT_THROW(DateTime::MinValue().AddTicks(INT64_MIN), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue() - TimeSpan(INT64_MIN), std::out_of_range);
    EXPECT_THROW(-TimeSpan(INT64_MIN), std::overflow_error);
    EXPECT_THROW(TimeSpan(INT64_MAX) + TimeSpan(1), std::overflow_error);
    // NaN compares false with every bound, so a check that only asks whether a value is too large
    // or too small would let it through.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e30), std::overflow_error);
}

TEST(DateTime, ArithmeticCrossesMonthAndYearEnds) {
    EXPECT_EQ(DateTime(2024, 12, 31).AddDays(1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2026, 3, 1).AddSeconds(-1), DateTime(2026, 2, 28, 23, 59, 59));
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 0, 0).AddHours(25), DateTime(2027, 1, 2, 0, 0, 0));
    // February 2026 has 28 days, so 30 days after January 31 is March 2.
    EXPECT_EQ(DateTime(2026, 1, 31) + TimeSpan::FromDays(30), DateTime(2026, 3, 2));
    EXPECT_EQ(DateTime(2026, 1, 1) - TimeSpan::FromSeconds(150),
              DateTime(2025, 12, 31, 23, 57, 30));
    // 1.5 milliseconds become 2 whole ones, or 20000 ticks. The remainder by one second removes
    // everything else in the tick count.
    EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(90).AddMilliseconds(1.5).Ticks() % 10000000, 20000);
    EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddTicks(1));
}

TEST(DateTime, SpansBetweenInstants) {
    // One millisecond short of seven days, which brings every smaller field to its highest value:
    // 6 days, 23:59:59.999.
    TimeSpan week = DateTime(2026, 12, 25, 12, 0, 0) - DateTime(2026, 12, 18, 12, 0, 0, 1);
    EXPECT_DOUBLE_EQ(week.TotalSeconds(), 604799.999);
    EXPECT_EQ(week.Days(), 6);
    EXPECT_EQ(week.Hours(), 23);
    EXPECT_EQ(week.Minutes(), 59);
    EXPECT_EQ(week.Seconds(), 59);
    EXPECT_EQ(week.Milliseconds(), 999);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);

    // 3661.5 seconds are 1 h, 1 min and 1.5 s. Each field of a negative span carries the sign, but
    // the text shows it once, in front. The text has seven fraction digits or none, and a day
    // count only when there are whole days.
    TimeSpan back = -TimeSpan::FromSeconds(3661.5);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -1);
    EXPECT_EQ(back.Milliseconds(), -500);
    EXPECT_EQ(back.ToString(), "-01:01:01.5000000");
    EXPECT_EQ(TimeSpan::FromSeconds(93784).ToString(), "1.02:03:04");
    EXPECT_EQ(TimeSpan().ToString(), "00:00:00");

    // Fractional forms land on whole milliseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10000000);
    // 1.0006 s is 1000.6 ms, which rounds to 1001 ms or 10010000 ticks. Negative values round the
    // same way by magnitude.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0006).Ticks(), 10010000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0006).Ticks(), -10010000);
}

TEST(DateTime, TextFormsRoundTrip) {
    // 1234567 ticks are 0.1234567 s, using all seven digits. The plain text drops them, so only
    // the round-trip form gives back an equal instant.
    DateTime moment = DateTime(2026, 12, 18, 9, 5, 3).AddTicks(1234567);
    EXPECT_EQ(moment.ToString(), "2026/12/18 9:05:03");
    EXPECT_EQ(moment.ToRoundTripString(), "2026-12-18T09:05:03.1234567");
    EXPECT_EQ(DateTime::Parse(moment.ToRoundTripString()), moment);
    EXPECT_EQ(DateTime::Parse(moment.ToString()), DateTime(2026, 12, 18, 9, 5, 3));
    EXPECT_EQ(moment.Date().ToString(), "2026/12/18 0:00:00");

    EXPECT_EQ(DateTime::MinValue().ToString(), "0001/1/1 0:00:00");
    EXPECT_EQ(DateTime::Parse(DateTime::MinValue().ToString()), DateTime::MinValue());
    EXPECT_EQ(DateTime::Parse(DateTime::MaxValue().ToRoundTripString()), DateTime::MaxValue());

    struct Case {
        const char* text;
        DateTime expected;
    };
    // Either date separator works, as do outer spaces, a T or a space before the time, and a time
    // without seconds. The fraction is read as a decimal, so .5 is 500 ms.
    const Case accepted[] = {
        {"1970/1/1", DateTime(1970, 1, 1)},
        {" 2026-12-18 ", DateTime(2026, 12, 18)},
        {"2026/02/03 04:05", DateTime(2026, 2, 3, 4, 5, 0)},
        {"2026-12-18T23:59:59.5", DateTime(2026, 12, 18, 23, 59, 59, 500)},
        {"2024/2/29 0:00:00", DateTime(2024, 2, 29)},
    };
    for (const Case& c : accepted)
        EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;

    // Among these are mixed separators, an hour without minutes, hour 24, an eighth fraction digit
    // and years outside 1 to 9999.
    for (const char* bad :
         {"", "2026", "2026/12", "2026/13/1", "2026/2/30", "2025/2/29", "2026-12/18",
          "2026/12/18 24:00:00", "2026/12/18 1:60", "2026/12/18 1:2:3.12345678", "2026/12/18x",
          "0/1/1", "10000/1/1", "2026/12/18 12", "2026/12/18 12:00:00 PM", "-1/1/1"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(DateTime, NowFollowsTheLocalClockUnlessOverridden) {
    DateTime fixed(2026, 12, 18, 13, 18, 43);
    DateTime::SetNowOverride(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 18));
    // The override outlives this test unless it is cleared, and the comparison with the system
    // clock below would see the fixed time.
    DateTime::SetNowOverride(std::nullopt);

    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0.
    DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
    // `expected` has no fraction of a second and the clock is read again here, so a small gap is
    // normal.
    EXPECT_LT(std::fabs((DateTime::Now() - expected).TotalSeconds()), 5.0);
}

}  // namespace
}  // namespace engine
