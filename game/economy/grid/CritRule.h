#pragma once

#include <functional>

namespace game::crit {

// An integer drawn uniformly from [0, bound).
using Draw = std::function<int(int bound)>;

// The crit state of merges: the pity counter, its step for the current merge and the charges.
struct State {
    int basevalue = 0;
    int baseTimes = 1;
    int goldNum = 0;
};

inline constexpr int kPity = 100;
inline constexpr int kCharges = 20;
// A crit needs the merged level at least this far below the highest car level.
inline constexpr int kMinGap = 4;
inline constexpr float kRate = 2;
inline constexpr float kChargedRate = 6;

// One merge's upgrade: how many levels it adds and, for a crit, the level it reaches.
struct Upgrade {
    int levels = 1;
    bool crit = false;
    int target = 0;
    // The crit rate of the merge, in percent (6 while a charge is spent, else 2).
    float critRate = kRate;
};

// The upgrade of a merge of two cars of level `current` with `maxCarLevel` the highest reached.
// Every merge spends a charge while any are left. A merge that does not crit adds the step to
// the pity counter; a crit resets it and lands on the highest level or one or two below it.
Upgrade UpgradeNum(int current, int maxCarLevel, State& state, const Draw& draw);

// The crit roll of a merge that may crit: certain once the pity counter reached 100, else by
// the chance critRate % x (current + 60 - max) / 60, computed in single precision.
bool CanCrit(int current, int maxCarLevel, float critRate, State& state, const Draw& draw);

// The level of the car row whose diamond price the crit machine asks: max - 5, within 1..45.
int MachinePriceLevel(int maxCarLevel);

}  // namespace game::crit
