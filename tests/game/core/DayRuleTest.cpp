#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileText.h"

namespace {

using engine::PlayerPrefs;
using game::day_rule::Turn;
using D = game::profile_text::CalendarDate;
namespace day_rule = game::day_rule;

// Every day up to `day` paid, with runs after it.
day_rule::PaidBefore UpTo(D day, std::vector<std::pair<D, D>> runs = {}) {
    return {day, std::move(runs)};
}

// The one rule of "a new day" of every daily feature, on its remembered paid days.
TEST(DayRule, WholeDatesAndNoDayTwice) {
    struct Case {
        const char* what;
        std::optional<D> latest;
        day_rule::PaidBefore before;
        D today;
        Turn turn;
    };
    const std::optional<D> none;
    const Case cases[] = {
        {"never paid", none, {}, {2026, 12, 19}, Turn::NewDay},
        {"the day after", D{2026, 12, 18}, {}, {2026, 12, 19}, Turn::NewDay},
        {"into a new year", D{2026, 12, 31}, {}, {2027, 1, 1}, Turn::NewDay},
        {"into a new month", D{2026, 11, 30}, UpTo({2026, 11, 29}), {2026, 12, 1}, Turn::NewDay},
        {"three days on: one day due", D{2026, 12, 16}, {}, {2026, 12, 19}, Turn::NewDay},
        {"the same day", D{2026, 12, 19}, UpTo({2026, 12, 18}), {2026, 12, 19}, Turn::Paid},
        {"a day back: the day before",
         D{2026, 12, 19},
         UpTo({2026, 12, 18}),
         {2026, 12, 18},
         Turn::Paid},
        {"further back than both",
         D{2026, 12, 19},
         UpTo({2026, 12, 18}),
         {2025, 12, 19},
         Turn::Paid},
        // Each would be due if year, month and day were compared on their own.
        {"a later month, an earlier day",
         D{2027, 3, 3},
         UpTo({2027, 2, 21}),
         {2027, 2, 20},
         Turn::Paid},
        {"a later year, an earlier month",
         D{2027, 1, 1},
         UpTo({2026, 6, 16}),
         {2026, 6, 15},
         Turn::Paid},
        {"between the two: never paid",
         D{2027, 12, 19},
         UpTo({2026, 12, 19}),
         {2026, 12, 20},
         Turn::NewDay},
        {"a later day, nothing before it",
         D{2027, 12, 19},
         {},
         {2026, 12, 19},
         Turn::CountsAsToday},
        // Two runs ahead, a week in 2027 and a day in 2036, then the clock right again.
        {"two runs ahead: today never paid",
         D{2036, 12, 19},
         UpTo({2026, 12, 18}, {{{2027, 12, 19}, {2027, 12, 25}}}),
         {2026, 12, 19},
         Turn::NewDay},
        {"two runs ahead: a day the first paid",
         D{2036, 12, 19},
         UpTo({2026, 12, 18}, {{{2027, 12, 19}, {2027, 12, 25}}}),
         {2027, 12, 22},
         Turn::Paid},
        {"two runs ahead: the day after the first",
         D{2036, 12, 19},
         UpTo({2026, 12, 18}, {{{2027, 12, 19}, {2027, 12, 25}}}),
         {2027, 12, 26},
         Turn::NewDay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(day_rule::Judge(c.latest, c.before, c.today), c.turn) << c.what;
}

class DayRecord : public ::testing::Test {
  protected:
    DayRecord() { PlayerPrefs::Bind(store_.get()); }
    ~DayRecord() override { PlayerPrefs::Bind(nullptr); }

    // A start of the feature whose latest day is kept (as the feature does) in `latest_`.
    Turn Start(D today) {
        const Turn turn = day_rule::Check("QianDaoTime", latest_, today);
        if (turn != Turn::Paid) latest_ = day_rule::Record("QianDaoTime", latest_, today);
        return turn;
    }
    std::optional<D> latest_;

  private:
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
};

TEST_F(DayRecord, AClockMovedBackPaysNoDayTwiceAndAClockAheadLocksNothing) {
    EXPECT_EQ(Start({2026, 12, 18}), Turn::NewDay);
    EXPECT_EQ(Start({2026, 12, 19}), Turn::NewDay);
    EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime.before"), "2026,12,18");
    // Alternating a day back and the right day, then a year back, then stepping forward.
    for (D day : {D{2026, 12, 18}, D{2026, 12, 19}, D{2026, 12, 18}, D{2025, 12, 19},
                  D{2025, 12, 20}, D{2026, 12, 17}})
        EXPECT_EQ(Start(day), Turn::Paid) << game::profile_text::FormatDate(day);
    EXPECT_EQ(Start({2026, 12, 20}), Turn::NewDay);

    // A run a year ahead, then the clock right again: that day counts as paid, each later day
    // is due, the year-ahead day is not due again.
    EXPECT_EQ(Start({2027, 12, 20}), Turn::NewDay);
    EXPECT_EQ(Start({2026, 12, 21}), Turn::NewDay);
    EXPECT_EQ(Start({2026, 12, 21}), Turn::Paid);
    EXPECT_EQ(Start({2026, 12, 22}), Turn::NewDay);
    EXPECT_EQ(*latest_, (D{2027, 12, 20}));
    EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime.before"), "2026,12,22");
    EXPECT_EQ(Start({2027, 12, 20}), Turn::Paid);
    EXPECT_EQ(Start({2027, 12, 21}), Turn::NewDay);
}

// Runs of the clock ahead, then the clock right again: the days those runs paid are stored
// beside the latest, stay paid at every later start, and the days between come due.
TEST_F(DayRecord, DaysPaidWhileTheClockStoodAheadStayPaidAcrossStarts) {
    for (D day : {D{2026, 12, 19}, D{2027, 12, 20}, D{2036, 12, 19}, D{2026, 12, 20}})
        EXPECT_EQ(Start(day), Turn::NewDay) << game::profile_text::FormatDate(day);
    EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime.before"), "2026,12,20;2027,12,20");
    EXPECT_EQ(Start({2027, 12, 20}), Turn::Paid);
    EXPECT_EQ(Start({2027, 12, 19}), Turn::NewDay);
    EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime.before"), "2026,12,20;2027,12,19-2027,12,20");
    EXPECT_EQ(*latest_, (D{2036, 12, 19}));

    // A damaged run is dropped on its own; the runs that read still count.
    engine::LogCapture log;
    PlayerPrefs::SetString("QianDaoTime.before", "2026,12,20;soon;2027,12,19-2027,12,20;2,1");
    EXPECT_EQ(Start({2027, 12, 19}), Turn::Paid);
    EXPECT_TRUE(log.Contains("the run \"soon\" is not a run of dates"));
    EXPECT_TRUE(log.Contains("the run \"2,1\" is not a run of dates"));

    // Past the most runs remembered, the earliest joins the days up to it: its gap is paid.
    for (int day = 1; day <= 2 * static_cast<int>(day_rule::kMaxPaidRuns); day += 2)
        EXPECT_EQ(Start({2030, 1, day}), Turn::NewDay) << day;
    EXPECT_TRUE(
        log.Contains("QianDaoTime: more than 8 runs of paid days; the days up to "
                     "2027,12,20 count as paid"));
    EXPECT_EQ(Start({2027, 1, 1}), Turn::Paid);
    EXPECT_EQ(Start({2030, 1, 2}), Turn::NewDay);
}

TEST_F(DayRecord, ALaterDayWithNothingBeforeItCountsAsTodayOnce) {
    latest_ = D{2027, 12, 19};  // a profile whose only sign-in lies a year ahead
    engine::LogCapture log;
    EXPECT_EQ(Start({2026, 12, 19}), Turn::CountsAsToday);
    EXPECT_TRUE(log.Contains(
        "QianDaoTime: the latest paid day 2027,12,19 lies after today 2026,12,19; today counts "
        "as paid"));
    EXPECT_EQ(Start({2026, 12, 19}), Turn::Paid);
    EXPECT_EQ(Start({2026, 12, 20}), Turn::NewDay);

    PlayerPrefs::SetString("QianDaoTime.before", "soon");
    EXPECT_EQ(Start({2026, 12, 18}), Turn::CountsAsToday);
    EXPECT_TRUE(log.Contains("QianDaoTime.before \"soon\" is not a date"));
}

}  // namespace
