/*
 * Holds the lottery's rules as plain functions: which prize a roll gives, how the reel moves to
 * it, how free draws refill and how an owed prize is written as text. They take values and return
 * values, so storing the results is up to the caller. The refill works as a step function that is
 * given the current time and returns the new state with flags saying what happened. The enum's
 * numeric values matter throughout, since they set the reel position and are what the owed record
 * stores.
 */
#include "game/economy/daily/LotteryGift.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/util/UtilTools.h"

namespace game::lottery {

// Each test is an inclusive upper end, so the order of the lines defines the bands. Out of 100
// rolls they hold 1, 35, 30, 2, 2 and 30 values. A roll of 100 is clamped to 99 and gives the x2
// boost.
LotteryGift PrizeForRoll(int roll) {
    roll = std::clamp(roll, 0, kRollValues - 1);
    if (roll == 0) return LotteryGift::oneDayCoin;
    if (roll <= 35) return LotteryGift::CarX4;
    if (roll <= 65) return LotteryGift::SpeedUpX5;
    if (roll <= 67) return LotteryGift::forHoursCoin;
    if (roll <= 69) return LotteryGift::diamond20;
    return LotteryGift::SpeedUpX2;
}

std::string PrizeName(LotteryGift gift) {
    switch (gift) {
        case LotteryGift::oneDayCoin:
            return "24小时收益";
        case LotteryGift::CarX4:
            return "4辆车";
        case LotteryGift::SpeedUpX5:
            return "5倍收益";
        case LotteryGift::forHoursCoin:
            return "4小时收益";
        case LotteryGift::diamond20:
            return "20钻石";
        case LotteryGift::SpeedUpX2:
            return "2倍收益";
        case LotteryGift::none:
            break;
    }
    return "";
}

int PrizeIncomeHours(LotteryGift gift) {
    switch (gift) {
        case LotteryGift::oneDayCoin:
            return 24;
        case LotteryGift::forHoursCoin:
            return 4;
        default:
            return 0;
    }
}

// The strip travels gridNum cells plus one for each step of the prize's value. With the panel's
// defaults, prize 0 ends at 2430 - 270 * 12 = -810 and prize 5 at 2430 - 270 * 17 = -2160.
float StripEndY(LotteryGift gift, float startPosY, float gridHigh, int gridNum) {
    const int g = static_cast<int>(gift);
    return startPosY - gridHigh * static_cast<float>(g + gridNum);
}

// The time grows with the distance, so the average speed is the same for every prize. With 2 s and
// 12 cells, prize 5 takes 2 + 2 / 12 * 5, about 2.83 s for 17 cells, which is still 6 cells a
// second.
float ScrollSeconds(LotteryGift gift, float moveTime, int gridNum) {
    const float g = static_cast<float>(static_cast<int>(gift));
    return moveTime + moveTime / static_cast<float>(gridNum) * g;
}

// Works on a copy of the draws and can start a wait, continue it or end it. Using another draw
// during a wait leaves the stored moment alone, so the wait is not extended.
RefillStep StepRefill(const FreeDraws& draws, int64_t nowTicks) {
    RefillStep step{draws, std::nullopt, false, false};
    if (step.draws.refillTicks.empty()) {
        // With the draws full and no moment stored there is nothing to wait for, and secondsLeft
        // stays unset.
        if (step.draws.count >= kFreeDraws) return step;
        step.draws.refillTicks =
            profile_text::FormatTicks(nowTicks + kRefillHours * engine::TimeSpan::kTicksPerHour);
        step.changed = true;
    }
    // A moment that does not read counts as long past, as the badge's rule takes it.
    const std::optional<int64_t> at = profile_text::ParseTicks(step.draws.refillTicks);
    if (!at) {
        engine::Log::Warning("Lottery: refill moment \"" + step.draws.refillTicks +
                             "\" is not a tick count; the free draws come back now");
    }
    // The ticks are subtracted as integers first, which keeps the difference exact before it
    // becomes fractional seconds.
    const double left =
        static_cast<double>(at.value_or(0) - nowTicks) / engine::TimeSpan::kTicksPerSecond;
    if (left <= 0) {
        // Clearing the moment together with filling the draws ends the wait; the next step then
        // returns early until a draw is used.
        step.draws = FreeDraws{kFreeDraws, ""};
        step.refilled = true;
        step.changed = true;
        return step;
    }
    step.secondsLeft = left;
    return step;
}

std::string FreeCountText(int count) {
    return "免费次数：" + std::to_string(count) + "/" + std::to_string(kFreeDraws);
}

std::string RefillText(std::optional<double> secondsLeft) {
    // Nothing counting down shows the full wait in full-width colons; the running countdown
    // uses the clock format.
    if (!secondsLeft) return std::string(kFullWaitText);
    // The cast drops the fraction, so 59.9 seconds left shows as 59.
    return "恢复时间：" + UtilTools::TimeFormatWithoutHour(static_cast<int>(*secondsLeft));
}

// The word for an undrawn prize is tested before the number. For example, "2" reads as the x5
// boost, while "6" and "-1" are out of range and count as damaged.
Owed ParseOwed(std::string_view stored) {
    if (stored.empty()) return {};
    if (stored == kOwedDraw) return {true, LotteryGift::none};
    const std::optional<int> value = profile_text::ParseInt(stored);
    if (value && *value >= 0 && *value < kLotteryGiftCount)
        return {true, static_cast<LotteryGift>(*value)};
    return {false, LotteryGift::none, true};
}

// The inverse of ParseOwed for valid records. A damaged record has owed false, so it is written
// like one with nothing owed.
std::string FormatOwed(const Owed& owed) {
    if (!owed.owed) return "";
    if (owed.gift == LotteryGift::none) return std::string(kOwedDraw);
    return std::to_string(static_cast<int>(owed.gift));
}

}  // namespace game::lottery
