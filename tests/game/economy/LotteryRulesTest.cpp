/*
 * Pins the rules behind the prize draw and the daily sign-in, calling them with plain values and
 * without setting up a scene or store. A roll picks a prize, and the prize's place in the enum
 * decides how far and how long the strip scrolls. Refill steps take the time as an argument and
 * return the new record, so the test hands the stored refill moment from one step to the next. The
 * parsers of stored text are also given damaged input, for which each has a fixed fallback.
 */
#include <gtest/gtest.h>

#include "engine/base/DateTime.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/daily/LotteryGift.h"
#include "game/economy/daily/QvQianDao.h"

namespace game {
namespace {

using G = LotteryGift;
constexpr int64_t kHour = engine::TimeSpan::kTicksPerHour;
constexpr int64_t kSecond = engine::TimeSpan::kTicksPerSecond;

TEST(LotteryRules, EveryPrizeBandEndsWhereItShould) {
    // Rolls on both sides of each border, so a band shifted by one fails: 35 is still CarX4, 36 is
    // already SpeedUpX5.
    const struct {
        int roll;
        G gift;
    } cases[] = {{0, G::oneDayCoin},    {1, G::CarX4},      {35, G::CarX4},
                 {36, G::SpeedUpX5},    {65, G::SpeedUpX5}, {66, G::forHoursCoin},
                 {67, G::forHoursCoin}, {68, G::diamond20}, {69, G::diamond20},
                 {70, G::SpeedUpX2},    {99, G::SpeedUpX2}};
    for (const auto& c : cases)
        EXPECT_EQ(lottery::PrizeForRoll(c.roll), c.gift) << c.roll;
    // The bands' shares over all 100 rolls.
    int counts[kLotteryGiftCount] = {};
    // Counts are indexed by enum value, so the expected list is in enum order. Every roll has to
    // give a prize from 0 to kLotteryGiftCount - 1, or the increment would land outside the array.
    for (int r = 0; r < lottery::kRollValues; ++r)
        ++counts[static_cast<int>(lottery::PrizeForRoll(r))];
    EXPECT_EQ((std::vector<int>(counts, counts + kLotteryGiftCount)),
              (std::vector<int>{1, 35, 30, 2, 2, 30}));
}

TEST(LotteryRules, TheStripStopsOnThePrizeAfterLongerScrollsForLaterPrizes) {
    // The prize at enum place 0 travels 12 cells of 270, the one at place 5 travels 17, ending at
    // 2430 - 4590 = -2160.
    EXPECT_FLOAT_EQ(lottery::StripEndY(G::oneDayCoin, 2430, 270, 12), 2430 - 270 * 12);
    EXPECT_FLOAT_EQ(lottery::StripEndY(G::SpeedUpX2, 2430, 270, 12), 2430 - 270 * 17);
    EXPECT_FLOAT_EQ(lottery::ScrollSeconds(G::oneDayCoin, 2, 12), 2);
    // 17 cells at the pace of 12 cells in 2 seconds take 2 * 17 / 12 = 2.83 seconds, so both
    // prizes scroll at the same speed.
    EXPECT_FLOAT_EQ(lottery::ScrollSeconds(G::SpeedUpX2, 2, 12), 2 + 5.0f / 6);
}

TEST(LotteryRules, FreeDrawsRefillTogetherEightHoursAfterTheFirstIsUsed) {
    const int64_t now = engine::DateTime(2026, 3, 1, 10, 0, 0).Ticks();
    // Full: nothing to count down.
    lottery::RefillStep full = lottery::StepRefill({3, ""}, now);
    EXPECT_FALSE(full.changed);
    EXPECT_FALSE(full.secondsLeft);
    // Without a countdown the text is fixed and has full-width colons; a running countdown has
    // ASCII ones, so the two strings differ even at eight hours.
    EXPECT_EQ(lottery::RefillText(full.secondsLeft), "恢复时间：08：00：00");

    // The first step with one used stores the moment 8 hours ahead.
    lottery::RefillStep first = lottery::StepRefill({2, ""}, now);
    EXPECT_TRUE(first.changed);
    EXPECT_EQ(first.draws.refillTicks, profile_text::FormatTicks(now + 8 * kHour));
    EXPECT_DOUBLE_EQ(*first.secondsLeft, 8 * 3600.0);
    // The countdown has begun: its own clock format.
    EXPECT_EQ(lottery::RefillText(first.secondsLeft), "恢复时间：08:00:00");

    // Later draws do not move it; a second before, all still wait.
    lottery::RefillStep later = lottery::StepRefill({0, first.draws.refillTicks}, now + kHour);
    EXPECT_FALSE(later.changed);
    EXPECT_EQ(later.draws.refillTicks, first.draws.refillTicks);
    lottery::RefillStep before =
        lottery::StepRefill({0, first.draws.refillTicks}, now + 8 * kHour - kSecond);
    EXPECT_EQ(before.draws.count, 0);
    // Under an hour the hours part is dropped, leaving minutes and seconds.
    EXPECT_EQ(lottery::RefillText(before.secondsLeft), "恢复时间：00:01");

    // At the moment all three come back and nothing is pending.
    lottery::RefillStep at = lottery::StepRefill({0, first.draws.refillTicks}, now + 8 * kHour);
    EXPECT_TRUE(at.refilled);
    EXPECT_EQ(at.draws.count, 3);
    // The moment has to be cleared: an empty text with fewer than three draws is what starts the
    // next eight-hour wait.
    EXPECT_EQ(at.draws.refillTicks, "");
    EXPECT_EQ(lottery::RefillText(at.secondsLeft), "恢复时间：08：00：00");
    EXPECT_EQ(lottery::FreeCountText(at.draws.count), "免费次数：3/3");
}

TEST(LotteryRules, TheOwedRecordReadsBackAndADamagedOneOwesNothing) {
    // Owing a draw whose prize is still none differs from owing nothing, and the stored text has
    // to keep the two apart.
    for (const lottery::Owed owed :
         {lottery::Owed{}, lottery::Owed{true, G::none}, lottery::Owed{true, G::SpeedUpX2}}) {
        const lottery::Owed back = lottery::ParseOwed(lottery::FormatOwed(owed));
        EXPECT_EQ(back.owed, owed.owed);
        EXPECT_EQ(back.gift, owed.gift);
        EXPECT_FALSE(back.damaged);
    }
    for (const char* damaged : {"7", "-1", "x", "draws"}) {
        const lottery::Owed back = lottery::ParseOwed(damaged);
        EXPECT_FALSE(back.owed) << damaged;
        // The damaged flag is what separates an unreadable record from one that simply owes
        // nothing, as owed is false in both.
        EXPECT_TRUE(back.damaged) << damaged;
    }
}

TEST(SignInRules, DayRewardsSingleAndDoubled) {
    const int single[] = {20, 30, 40, 50, 60, 60, 80};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sign_in::DayReward(i, false), single[i]);
        EXPECT_EQ(sign_in::DayReward(i, true), 2 * single[i]);
    }
    // Valid days are 0 to 6. NextDay returns 7 once all seven are signed, so that index has to pay
    // 0.
    EXPECT_EQ(sign_in::DayReward(-1, false), 0);
    EXPECT_EQ(sign_in::DayReward(7, true), 0);
}

TEST(SignInRules, FlagsAndDatesReadSafely) {
    EXPECT_EQ(sign_in::NextDay(sign_in::ParseFlags("1,1,0,0,0,0,0")), 2);
    EXPECT_EQ(sign_in::NextDay(sign_in::ParseFlags("0,0,0,0,0,0,0")), 0);
    EXPECT_EQ(sign_in::NextDay(sign_in::ParseFlags("1,1,1,1,1,1,1")), 7);
    EXPECT_EQ(sign_in::FormatFlags(sign_in::ParseFlags("1,1,0,0,0,0,0")), "1,1,0,0,0,0,0");
    // Not seven numbers: day 1 again rather than a crash.
    for (const char* damaged : {"", "1,1", "1,a,0,0,0,0,0", "1,1,1,1,1,1,1,1"})
        EXPECT_EQ(sign_in::NextDay(sign_in::ParseFlags(damaged)), 0) << damaged;

    const profile_text::CalendarDate today{2026, 2, 20};
    EXPECT_TRUE(sign_in::CanSign("-", today));
    EXPECT_TRUE(sign_in::CanSign("2026,2,19", today));
    // The year decides before month and day: December 31 is later in the calendar than February
    // 20, yet it lies in the past here.
    EXPECT_TRUE(sign_in::CanSign("2025,12,31", today));
    EXPECT_FALSE(sign_in::CanSign("2026,2,20", today));
    // A clock set back gives no second sign-in.
    EXPECT_FALSE(sign_in::CanSign("2026,3,3", today));
    // A date that is none counts as signed today: read as never, it would pay today twice.
    EXPECT_FALSE(sign_in::CanSign("garbage", today));
}

}  // namespace
}  // namespace game
