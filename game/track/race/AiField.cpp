/*
 * Plain arithmetic for filling a race's grid: each function works from its arguments and constants
 * alone, and the random generator handed to DealOrder is the only state that changes.
 */
#include "game/track/race/AiField.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::ai_field {

std::u16string_view LettersOf(int difficulty) {
    static constexpr std::array<std::u16string_view, 5> kTable{
        u"CCCCCDDDDD", u"BBCCCCDDDD", u"AABBBCCCCC", u"SAABBBBBBB", u"SSSAAAAAAB"};
    return kTable[static_cast<size_t>(std::clamp(difficulty, 1, 5) - 1)];
}

int OpponentCount(float roadWidth, int level) {
    int n = std::clamp(static_cast<int>(0.5f * roadWidth) - 1, kMinOpponents, kMaxOpponents);
    // The level cap comes after the clamp, so it can go below kMinOpponents: a road 15 wide gives
    // int(7.5) - 1 = 6, which level 3 cuts to 3 and level 1 to 1.
    if (level <= 7) n = std::min(n, level);
    return n;
}

int NextDifficulty(int difficulty, int streak) {
    int d = difficulty;
    if (streak > 1) d = std::clamp(d + 1, 1, 5);
    if (streak < -1) d = std::clamp(d - 1, 1, 5);
    return d;
}

std::pair<int, int> CarLevelRange(int maxCarLevel) {
    // A highest car of 10 gives 5 to 15, one of 50 gives 45 to 49.
    return {std::clamp(maxCarLevel - 5, 1, 50), std::clamp(maxCarLevel + 6, 1, 50) - 1};
}

engine::Vector3 TwoRowSlot(const engine::Vector3& start, int i) {
    const float z = i % 2 == 0 ? start.z - kRowOffset : start.z + kRowOffset;
    return {start.x + kSlotSpacing * static_cast<float>(i + 1), start.y, z};
}

// On a road 20 wide the lanes lie at z -14, -10 and -6.
float LaneZ(int k, float w) {
    switch (k % 3) {
        case 0:
            return -w / 2 - w / 5;
        case 1:
            return -w / 2;
        default:
            return -w / 2 + w / 5;
    }
}

std::vector<size_t> DealOrder(size_t n, engine::Random& random) {
    std::vector<size_t> left(n);
    for (size_t i = 0; i < n; ++i)
        left[i] = i;
    std::vector<size_t> order;
    while (!left.empty()) {
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(left.size())));
        order.push_back(left[pick]);
        // Taking the pick out makes each slot come up exactly once.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

}  // namespace game::ai_field
