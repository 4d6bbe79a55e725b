/*
 * Turns raw game values into the texts, fills and neighbour levels the main screen shows. The
 * functions keep no state and depend only on their arguments, and they bound out-of-range input
 * instead of failing.
 */
#include "game/economy/main/MainPanelRules.h"

#include <algorithm>
#include <limits>

#include "engine/base/NumberText.h"

namespace game::main_screen {

int ShownPercent(float share) {
    float scaled = share * 100.0f;
    int percent = 0;
    // A share far outside the int range (a damaged boost) shows its nearest limit.
    if (scaled >= static_cast<float>(std::numeric_limits<int>::max())) {
        // One below the limit leaves room for the +1 below, as the largest int is not a multiple
        // of 5.
        percent = std::numeric_limits<int>::max() - 1;
    } else if (scaled <= static_cast<float>(std::numeric_limits<int>::min())) {
        percent = std::numeric_limits<int>::min() + 1;
    } else if (scaled == scaled) {
        // NaN fails the self-comparison and stays at 0, since casting it to int is undefined.
        percent = static_cast<int>(scaled);
    }
    // For example 1.125 gives 112.5, truncated to 112 and shown as 113, while 1.5 stays at 150.
    if (percent % 5 != 0) percent += 1;
    return percent;
}

std::string SpeedText(float coinSpeed) {
    const int percent = ShownPercent(coinSpeed);
    return "收益x" + std::to_string(percent) + "%";
}

LevelStrip LevelStripFor(int raceLevel) {
    LevelStrip s;
    s.current = raceLevel;
    if (raceLevel <= kFirstRaceLevel) {
        s.showRight = true;
        s.right = 2;
    } else if (raceLevel >= kLastRaceLevel) {
        s.showLeft = true;
        s.left = kLastRaceLevel - 1;
    } else {
        s.showLeft = s.showRight = true;
        s.left = raceLevel - 1;
        s.right = raceLevel + 1;
    }
    return s;
}

std::optional<int> BoostSecondsLeft(std::string_view storedEnd, int64_t nowTicks) {
    // Nothing stored is kept apart from 0, which also covers the last part-second before the end
    // and the first after it.
    if (storedEnd.empty()) return std::nullopt;
    int64_t end = engine::ParseInt64(storedEnd).value_or(0);
    // In 128 bits: a damaged end far from now must not overflow the difference.
    __int128 seconds = (static_cast<__int128>(end) - nowTicks) / engine::TimeSpan::kTicksPerSecond;
    __int128 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(seconds, lo, hi));
}

std::string TryCarText(int racesLeft) {
    return "试用中\n<size=25>剩余次数" + std::to_string(racesLeft) + "</size>";
}

float TryCarPictureHeight(float pictureWidth, float pictureHeight) {
    // Without a usable width there is no aspect to keep, so the picture becomes a square; 200 x
    // 150 gives 82.5.
    if (pictureWidth <= 0) return kTryCarPictureWidth;
    return kTryCarPictureWidth * (pictureHeight / pictureWidth);
}

float ExperienceFill(int exp, int maxExp) {
    // Also keeps the division below away from zero.
    if (maxExp <= 0) return 1;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(maxExp), 0.0f, 1.0f);
}

std::string ChallengeText(std::string_view distanceText, int tickets) {
    return std::string(distanceText) + "(" + std::to_string(tickets) + ")";
}

float CritFill(int basevalue) {
    return std::clamp(static_cast<float>(basevalue) / 100.0f, 0.0f, 1.0f);
}

std::string CritTimesText(int goldNum) {
    return std::to_string(goldNum) + "次";
}

}  // namespace game::main_screen
