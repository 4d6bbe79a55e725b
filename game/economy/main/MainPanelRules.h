#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace game::main_screen {

// The main screen's rules that need no scene: what its counters, strip, buttons and clock show.

// Race level from which the endless challenge and the race against AI cars open.
inline constexpr int kModesUnlockLevel = 30;
inline constexpr int kFirstRaceLevel = 1;
inline constexpr int kLastRaceLevel = 3000;
// Challenge tickets after the daily refill.
inline constexpr int kDailyChallengeTickets = 3;
// Races a try car is granted for; at this count the start button takes the car's picture.
inline constexpr int kTryCarRaces = 4;
inline constexpr float kTryCarPictureWidth = 110;

// The income multiplier as the screen shows it: "收益x" + percent + "%". The percent is the
// multiplier x 100 in float, truncated; one that is not a multiple of 5 shows one more (float
// noise on multipliers such as 1.23 lands a point low).
std::string SpeedText(float coinSpeed);
// A share (1.0 for 100 %) as the screens show it: x 100 in float, truncated, and one more when
// that is not a multiple of 5.
int ShownPercent(float share);

// The strip of race levels: the current one and the neighbours shown beside it.
struct LevelStrip {
    int current = 1;
    bool showLeft = false;
    int left = 0;
    bool showRight = false;
    int right = 0;
};
LevelStrip LevelStripFor(int raceLevel);

inline bool ModesUnlocked(int raceLevel) {
    return raceLevel >= kModesUnlockLevel;
}

// Whole seconds (truncated toward zero) from now to the stored end of the x2 income boost:
// nullopt when nothing is stored (the empty text); negative once the boost is over. A stored
// text that is not a tick count reads as 0, a boost that ended long ago.
std::optional<int> BoostSecondsLeft(std::string_view storedEnd, int64_t nowTicks);

// The start button's try-car face: "试用中", a line break and the races left in a smaller size.
std::string TryCarText(int racesLeft);
// The try car's picture on the start button: 110 wide, the picture's aspect kept.
float TryCarPictureHeight(float pictureWidth, float pictureHeight);

// The experience bar's fill; full when the level has no next level (no experience to reach).
float ExperienceFill(int exp, int maxExp);

// The challenge button's text: the best distance's text, then the tickets in brackets.
std::string ChallengeText(std::string_view distanceText, int tickets);

// The crit machine's charge bar: a fill of basevalue / 100, clamped to 0..1.
float CritFill(int basevalue);
// The crit machine's count: the charges followed by "次".
std::string CritTimesText(int goldNum);

}  // namespace game::main_screen
