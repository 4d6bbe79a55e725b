#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Math.h"

// The rules that lay out the field of a race against AI cars: how many opponents, their skill
// letters and car levels, and their start slots.
namespace game::ai_field {

constexpr int kMinOpponents = 2, kMaxOpponents = 10;
// Below this level race the opponents start in two rows; from it in three shuffled lanes.
constexpr int kLaneLayoutLevel = 8;
// From this level race the letters come from the difficulty table; below it all are 'D'.
constexpr int kLettersFromLevel = 6;
constexpr float kSlotSpacing = 7, kRowOffset = 3;

// The ten letters of a difficulty (1 to 5; others are clamped).
std::u16string_view LettersOf(int difficulty);
// clamp(int(roadWidth / 2) - 1, 2, 10), and at most the level up to level 7.
int OpponentCount(float roadWidth, int level);
// The new difficulty at set-up: up one after a streak above 1, down one below -1, within 1..5.
int NextDifficulty(int difficulty, int streak);
// The inclusive range of opponent car levels around the player's highest car (50 never drawn).
std::pair<int, int> CarLevelRange(int maxCarLevel);
// The two-row start of opponent `i` below the lane layout.
engine::Vector3 TwoRowSlot(const engine::Vector3& start, int i);
// The absolute z of slot `k` of the lane layout on a road `w` wide.
float LaneZ(int k, float w);
// The order in which `n` slots are dealt: a uniformly random remaining entry each time.
std::vector<size_t> DealOrder(size_t n, engine::Random& random);

}  // namespace game::ai_field
