#pragma once

#include <memory>
#include <string>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The flying coins or diamonds of a reward: a short row of icons flies from where the reward
// was shown to the matching counter of the main screen, and when the last one lands the
// counter's text is set from the profile. Purely visual: callers grant the currency themselves
// (before or after the call, in the same frame). Two instances sit on the main screen, one per
// counter; plays are independent and each refreshes its counter once. A pop-up that stays open
// over the main screen while it pays (the store) carries an instance on its own counter, with
// its icons above its card.
class CurrencyEffect : public engine::Component {
  public:
    enum class CurrencyType { coin = 0, diamond = 1 };

    static constexpr int kMaxIcons = 10;
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kIconInterval = 0.1f;
    static constexpr float kShrinkScale = 0.5f;
    static constexpr float kShrinkMinSeconds = 0.4f;
    static constexpr float kShrinkMaxSeconds = 0.8f;

    // Scene values: the counter text refreshed at the end, the template of one icon, the
    // counter the icons fly to and the parent they are created under.
    engine::Ref<engine::Text> coinText;
    std::string coinPrefab;
    CurrencyType currencyType = CurrencyType::coin;
    engine::Ref<engine::GameObject> targetPos;
    engine::Ref<engine::GameObject> EffectRoot;

    // Plays on the main screen's coin or diamond effect (loading the screen if needed), or on
    // the front pop-up's own enabled effect of that currency when it has one; any other
    // currency does nothing.
    static void PlayEffect(CurrencyType _currencyType, int _coinCount,
                           const engine::Vector3& startPos, float delayTime);
    // The play itself: icons leave `startPos` (world) one every 0.1 s after `delayTime`, fly
    // 0.3 s to where the counter is now, then shrink and vanish; the last landing refreshes the
    // counter. A play of no icons does nothing at all.
    void _PlayEffect(CurrencyType _currencyType, int _coinCount, const engine::Vector3& startPos,
                     float delayTime);
    // Sets the counter text from the profile, for the currency of the last play.
    void SyncCoin();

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

  private:
    struct Play {
        int count = 0;
        int tempCount = 0;
    };
    void Land(engine::GameObject& icon, const std::shared_ptr<Play>& play);
};

}  // namespace game
