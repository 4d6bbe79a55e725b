/*
 * Decides how many levels a merge adds. UpgradeNum spends a charge, which sets the rate and the
 * pity step, then lets CanCrit roll. The caller must carry one State from merge to merge.
 */
#include "game/economy/grid/CritRule.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace game::crit {

namespace {
void LogPity(const State& state) {
    engine::Log::Info("暴击车辆保底值：" + std::to_string(state.basevalue));
}
}  // namespace

bool CanCrit(int current, int maxCarLevel, float critRate, State& state, const Draw& draw) {
    // Steps of 3 can jump over the limit, as from 99 to 102, hence `>=`.
    if (state.basevalue >= kPity) {
        state.basevalue = 0;
        return true;
    }
    const int r = draw(100);
    // For current 26, max 30 and rate 6 this is 0.06 x 56 / 60 = 0.056, so draws 0..5 crit.
    const float threshold =
        critRate / 100.0f * static_cast<float>(current + 60 - maxCarLevel) / 60.0f;
    if (static_cast<float>(r) / 100.0f < threshold) {
        state.basevalue = 0;
        return true;
    }
    state.basevalue += state.baseTimes;
    LogPity(state);
    return false;
}

Upgrade UpgradeNum(int current, int maxCarLevel, State& state, const Draw& draw) {
    Upgrade up;
    if (state.goldNum >= 1) {
        --state.goldNum;
        state.baseTimes = 3;
        up.critRate = kChargedRate;
    } else {
        state.baseTimes = 1;
        up.critRate = kRate;
    }
    if (maxCarLevel - current < kMinGap) {
        state.basevalue += state.baseTimes;
        LogPity(state);
        return up;
    }
    if (!CanCrit(current, maxCarLevel, up.critRate, state, draw)) return up;
    const int r = draw(100);
    // The odds are 65, 30 and 5 in 100. With kMinGap 4 even the lowest target adds at least 2
    // levels.
    up.target = r < 65 ? maxCarLevel - 2 : r < 95 ? maxCarLevel - 1 : maxCarLevel;
    up.crit = true;
    up.levels = up.target - current;
    engine::Log::Info("暴击车辆：" + std::to_string(up.levels));
    LogPity(state);
    return up;
}

int MachinePriceLevel(int maxCarLevel) {
    return std::clamp(maxCarLevel - 5, 1, 45);
}

}  // namespace game::crit
