#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/profile/GameData.h"

// The prizes of the lottery, the air drop and the main screen's prize banner, and the lottery's
// arithmetic: the prize bands of a roll, where and how long the reel scrolls, and the refill of
// the free draws.
namespace game {

enum class LotteryGift {
    none = -1,  // no prize pending (main screen only)
    oneDayCoin = 0,
    CarX4 = 1,
    SpeedUpX5 = 2,
    forHoursCoin = 3,
    diamond20 = 4,
    SpeedUpX2 = 5,
};

inline constexpr int kLotteryGiftCount = 6;

namespace lottery {

inline constexpr int kDrawPrice = 5;
inline constexpr int kFreeDraws = 3;
inline constexpr int kRefillHours = GameData::kLotteryRefillHours;
inline constexpr int kRollValues = 100;
inline constexpr int kDiamondPrize = 20;
inline constexpr int kCarPrizeCount = 4;
inline constexpr int kCarPrizeBoxType = 4;
inline constexpr float kMinStopDelay = 0.2f;
inline constexpr float kMaxStopDelay = 0.5f;

// The prize of a roll 0..99: 0 a day of income, 1-35 four cars, 36-65 the x5 boost, 66-67 four
// hours of income, 68-69 20 diamonds, 70-99 the x2 boost. Values outside count as the nearest
// end.
LotteryGift PrizeForRoll(int roll);
// The prize's name for texts ("24小时收益", "4辆车", ...).
std::string PrizeName(LotteryGift gift);
// The hours of grid income a coin prize pays (0 for the others).
int PrizeIncomeHours(LotteryGift gift);
// The strip's end position and the scroll's duration for a prize.
float StripEndY(LotteryGift gift, float startPosY, float gridHigh, int gridNum);
float ScrollSeconds(LotteryGift gift, float moveTime, int gridNum);

// The free draws: their number, and the refill moment (local-time ticks as text, empty when no
// refill is pending).
struct FreeDraws {
    int count = kFreeDraws;
    std::string refillTicks;
};
// One step of the refill countdown at `nowTicks`: a first step with fewer than 3 draws stores
// the moment 8 hours ahead; at or past the moment all 3 come back. `secondsLeft` is what the
// countdown shows (none when full). An unreadable moment is restarted 8 hours ahead (with a log
// line) rather than counted as long past.
struct RefillStep {
    FreeDraws draws;
    std::optional<double> secondsLeft;
    bool refilled = false;
    bool changed = false;
};
RefillStep StepRefill(const FreeDraws& draws, int64_t nowTicks);

// The texts of the free draws and of the countdown: the full wait while nothing counts down,
// else the seconds left.
inline constexpr std::string_view kFullWaitText = "恢复时间：08：00：00";
std::string FreeCountText(int count);
std::string RefillText(std::optional<double> secondsLeft);

// The owed-prize record: "" nothing owed, "draw" a paid draw not drawn yet, else the prize
// kind's value (its text, or the number). Anything else is damaged: it cannot say that a draw
// was paid, so nothing is owed for it (the payer discards it).
inline constexpr std::string_view kOwedKey = "LotteryOwed";
inline constexpr std::string_view kOwedDraw = "draw";
struct Owed {
    bool owed = false;
    LotteryGift gift = LotteryGift::none;  // none: not drawn yet
    bool damaged = false;
};
Owed ParseOwed(std::string_view stored);
std::string FormatOwed(const Owed& owed);

}  // namespace lottery
}  // namespace game
