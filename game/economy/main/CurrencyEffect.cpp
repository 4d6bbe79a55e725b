/*
 * Flies a row of icons to a currency counter and rewrites the counter when the last one lands. The
 * static entry picks the instance to play on, which makes the icons and gives each a staggered
 * move; every landing then goes through Land. The callbacks of one play share a Play record, so
 * overlapping plays count their landings apart. The text is read from the profile at the landing,
 * so the grant must have reached the profile by then.
 */
#include "game/economy/main/CurrencyEffect.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"

namespace game {

namespace {

// The effect a play of `type` runs on: the front panel's own, when it is a pop-up that shows a
// counter of that currency with an effect on it (a play behind a pop-up would fly under its
// backdrop to a counter the player cannot read), else the main screen's.
CurrencyEffect* EffectFor(CurrencyEffect::CurrencyType type, MainPanel& main) {
    if (engine::Transform* panels = UIManager::Instance().CanvasTransform()) {
        // Walks from the last child back; testing before the decrement keeps the unsigned index
        // from wrapping when there are no children.
        for (size_t i = panels->childCount(); i-- > 0;) {
            engine::GameObject& front = panels->GetChild(i)->gameObject();
            if (!front.activeInHierarchy() || !front.GetComponent<BasePanel>()) continue;
            if (&front == &main.gameObject()) break;
            for (CurrencyEffect* own : front.GetComponentsInChildren<CurrencyEffect>(false))
                if (own->enabled() && own->currencyType == type) return own;
            // Only the front panel is asked. A pop-up without a matching effect ends the search,
            // and the main screen's effect is used.
            break;
        }
    }
    if (type == CurrencyEffect::CurrencyType::coin) return main.coinCurrencyEffect.get();
    if (type == CurrencyEffect::CurrencyType::diamond) return main.diamondCurrencyEffect.get();
    return nullptr;
}

}  // namespace

void CurrencyEffect::PlayEffect(CurrencyType _currencyType, int _coinCount,
                                const engine::Vector3& startPos, float delayTime) {
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    if (!main) return;
    if (CurrencyEffect* effect = EffectFor(_currencyType, *main))
        effect->_PlayEffect(_currencyType, _coinCount, startPos, delayTime);
}

void CurrencyEffect::_PlayEffect(CurrencyType _currencyType, int _coinCount,
                                 const engine::Vector3& startPos, float delayTime) {
    auto play = std::make_shared<Play>();
    // Remembered for SyncCoin, which runs after the flight and takes no argument.
    currencyType = _currencyType;
    play->count = IconCount(_currencyType, _coinCount);
    engine::Scene* world = scene();
    if (play->count == 0 || !world) return;
    engine::Transform* parent = EffectRoot ? &EffectRoot->transform() : &transform();
    // Read once, so all icons of a play share one end point. Without a target they stay at the
    // start, but still land and refresh the counter.
    const engine::Vector3 target = targetPos ? targetPos->transform().position() : startPos;
    for (int i = 0; i < play->count; ++i) {
        engine::GameObject* icon = engine::Instantiate(*world, coinPrefab, parent, false);
        if (!icon) {
            // Without icons nothing would ever land: refresh the counter at once instead.
            SyncCoin();
            // Icons made before the failure still land, but cannot reach the full count: with 2 of
            // 5 made, tempCount stops at 2 and no second refresh follows.
            return;
        }
        icon->SetActive(true);
        icon->transform().setPosition(startPos);
        engine::Ref<CurrencyEffect> self(this);
        engine::Ref<engine::GameObject> iconRef(icon);
        // With a delay of 0.2 s, icon 3 leaves at 0.5 s and lands at 0.8 s.
        engine::Tween::Move(icon->transform(), target, kFlySeconds)
            .SetDelay(IconDelay(delayTime, i))
            .OnComplete([self, iconRef, play] {
                if (self && iconRef) self->Land(*iconRef, play);
            });
    }
}

void CurrencyEffect::Land(engine::GameObject& icon, const std::shared_ptr<Play>& play) {
    engine::Ref<engine::GameObject> iconRef(&icon);
    float seconds = engine::Random::Shared().Range(kShrinkMinSeconds, kShrinkMaxSeconds);
    engine::Tween::Scale(icon.transform(), kShrinkScale, seconds).OnComplete([iconRef] {
        if (iconRef && iconRef->scene()) iconRef->scene()->Destroy(*iconRef);
    });
    // Counted on arrival, not after the shrinking, so the number changes while the last icon is
    // still visible.
    if (++play->tempCount == play->count) SyncCoin();
}

void CurrencyEffect::SyncCoin() {
    engine::Text* text = coinText.get();
    GameData* profile = GameData::Instance();
    if (!text || !profile) return;
    if (currencyType == CurrencyType::diamond) text->setText(NumToString(profile->diamondsNum));
    if (currencyType == CurrencyType::coin) text->setText(NumToString(profile->coinNum));
}

int CurrencyEffect::IconCount(CurrencyType type, int count) {
    int n = 0;
    switch (type) {
        // 10 coins give 3 icons and 2 coins give none.
        case CurrencyType::coin:
            // Single precision on purpose: the count is a float division truncated to an int.
            n = static_cast<int>(static_cast<float>(count) / 3.0f);
            break;
        case CurrencyType::diamond:
            n = count;
            break;
        default:
            return 0;
    }
    // 100 coins come to 33 and are cut to 10; a negative count becomes 0.
    return std::clamp(n, 0, kMaxIcons);
}

std::string CurrencyEffect::NumToString(double v) {
    // The limits rise, so the first match fixes the unit: 12500 passes the first test, is divided
    // by 1000 and reads "12.50k".
    if (v < 1e3) return engine::FormatFixed(v, 0);
    if (v < 1e6) return engine::FormatFixed(v / 1e3, 2) + "k";
    if (v < 1e9) return engine::FormatFixed(v / 1e6, 2) + "m";
    if (v < 1e12) return engine::FormatFixed(v / 1e9, 2) + "b";
    if (v < 1e15) return engine::FormatFixed(v / 1e12, 2) + "t";
    return engine::FormatFixed(999.0, 2) + "t";
}

std::string CurrencyEffect::NumToString(const engine::Decimal& v) {
    using engine::Decimal;
    // Built once, on the first call. Comparing and dividing in Decimal avoids a detour through
    // double.
    static const Decimal k3 = Decimal::PowerOfTen(3), k6 = Decimal::PowerOfTen(6),
                         k9 = Decimal::PowerOfTen(9), k12 = Decimal::PowerOfTen(12),
                         k15 = Decimal::PowerOfTen(15);
    if (v < k3) return v.ToFixedString(0);
    if (v < k6) return (v / k3).ToFixedString(2) + "k";
    if (v < k9) return (v / k6).ToFixedString(2) + "m";
    if (v < k12) return (v / k9).ToFixedString(2) + "b";
    if (v < k15) return (v / k12).ToFixedString(2) + "t";
    return Decimal(999).ToFixedString(2) + "t";
}

}  // namespace game
