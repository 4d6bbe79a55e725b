#pragma once

#include <string>

#include "engine/base/Decimal.h"

namespace game {

// The flying coins or diamonds of a reward: a short row of icons flies from where the reward
// was shown to the matching counter of the main screen, and when the last one lands the
// counter's text is set from the profile. Purely visual: callers grant the currency themselves.
class CurrencyEffect {
  public:
    enum class CurrencyType { coin = 0, diamond = 1 };

    static constexpr int kMaxIcons = 10;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kIconInterval = 0.1f;
    static constexpr float kShrinkScale = 0.5f;
    static constexpr float kShrinkMinSeconds = 0.4f;
    static constexpr float kShrinkMaxSeconds = 0.8f;

    // Icons of one play: a coin count is divided by 3 (in float, truncated), a diamond count
    // taken as it is, both capped at 10; 0 for counts that give none (and for any other type).
    static int IconCount(CurrencyType type, int count);
    // When icon `index` of a play starts to fly, after the play's own delay.
    static float IconDelay(float delayTime, int index) {
        return delayTime + kIconInterval * static_cast<float>(index);
    }

    // The counter's short number text: below 1000 with no decimals, then two decimals and
    // "k", "m", "b" or "t"; 10^15 and more read "999.00t". Each computed in its own type.
    static std::string NumToString(double value);
    static std::string NumToString(const engine::Decimal& value);
};

}  // namespace game
