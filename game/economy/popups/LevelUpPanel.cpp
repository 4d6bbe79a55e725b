/*
 * Gathers level-up rewards in coinNum, diamondNum and planeNum_, shows them and pays them out
 * through Grant. GetReward adds to the sums and stores the result as owed, while ShowOwed takes
 * the sums from what was stored; both draw through ShowPending. The collect button calls Grant at
 * once with factor 1, the double button from the ad's callback with factor 2. The slots are only
 * shown here: Grant pays coins and diamonds alone.
 */
#include "game/economy/popups/LevelUpPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {

namespace {
constexpr int kFlyCount = 100;

// Needs the amount to be the line's first child; a missing or childless line gives null instead of
// reaching GetChild(0).
engine::Text* FirstChildText(engine::GameObject* line) {
    if (!line || line->transform().childCount() == 0) return nullptr;
    return line->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

void Fly(CurrencyEffect::CurrencyType type, engine::Button* from) {
    if (!from) return;
    CurrencyEffect::PlayEffect(type, kFlyCount, from->transform().position(), 0);
}

void ShowLine(const engine::Ref<engine::GameObject>& line, bool on) {
    if (engine::GameObject* o = line.get()) o->SetActive(on);
}
}  // namespace

void LevelUpPanel::BindParts() {
    coinrewardTxt = FirstChildText(coinReward.get());
    diamondrewardTxt = FirstChildText(diamondReward.get());
    planerewardTxt = FirstChildText(planeReward.get());
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (doubleBtn) doubleBtn->onClick().AddListener([this] { DoubleBtnClick(); });
}

void LevelUpPanel::GetReward(int addPlaneNum, const engine::Decimal& coins, int diamonds) {
    Bind();
    // Grant leaves the collected amounts in the fields, so they are zeroed before a new reward is
    // added, but kept while one is pending. Level-ups of 100 and then 150 coins with no collect
    // between them show and owe 250.
    if (!pending_) {
        coinNum = engine::Decimal();
        diamondNum = engine::Decimal();
        planeNum_ = 0;
    }
    coinNum = coinNum + coins;
    diamondNum = diamondNum + engine::Decimal(diamonds);
    planeNum_ += addPlaneNum;
    pending_ = true;
    // Owed from the frame the new level is stored in.
    popup_owed::StoreLevelUp({coinNum, diamondNum, planeNum_});
    // Passes this call's coins, not the sum, so a level-up that brings no coins starts no flight
    // even when older coins are still pending.
    ShowPending(coins);
    const int level = GameData::Instance() ? GameData::Instance()->currentUserLevel : 1;
    QvAdManager::Event(analytics::kPersonLevel, std::to_string(level));
}

void LevelUpPanel::ShowOwed(const popup_owed::LevelUpReward& owed) {
    Bind();
    coinNum = owed.coins;
    diamondNum = owed.diamonds;
    planeNum_ = owed.slots;
    pending_ = true;
    ShowPending(coinNum);
}

void LevelUpPanel::ShowPending(const engine::Decimal& flyCoins) {
    ShowLine(coinReward, coinNum != engine::Decimal());
    popup_parts::SetAmount(coinrewardTxt, coinNum);
    ShowLine(planeReward, planeNum_ != 0);
    popup_parts::SetText(planerewardTxt, std::to_string(planeNum_));
    ShowLine(diamondReward, diamondNum != engine::Decimal());
    popup_parts::SetText(diamondrewardTxt, diamondNum.ToString());
    if (engine::Button* twice = doubleBtn.get()) {
        // A reward of slots alone has nothing to double, so the button is hidden. This must be
        // settled before PlaceMainButton, which reads the button's active state to choose between
        // the side and the middle.
        if (coinNum == engine::Decimal() && diamondNum == engine::Decimal()) {
            twice->gameObject().SetActive(false);
        } else {
            economy::AdObjActive(twice->gameObject());
        }
        if (engine::Button* collect = rewardBtn.get())
            popup_kit::PlaceMainButton(*collect, &twice->gameObject());
    }
    if (flyCoins > engine::Decimal()) Fly(CurrencyEffect::CurrencyType::coin, rewardBtn.get());
    const int level = GameData::Instance() ? GameData::Instance()->currentUserLevel : 1;
    popup_parts::SetText(levelTxt, std::to_string(level));
}

void LevelUpPanel::Grant(int times, engine::Button* from) {
    // Dropping pending_ before paying makes the grant happen once: a second press, or an ad
    // callback that comes after a plain collect, returns here.
    if (!pending_) return;
    pending_ = false;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    const engine::Decimal coins = coinNum * engine::Decimal(times);
    const engine::Decimal diamonds = diamondNum * engine::Decimal(times);
    if (GameData* profile = GameData::Instance(); profile && coins > engine::Decimal())
        profile->OutputCoin(coins);
    popup_parts::AddDiamonds(diamonds);
    popup_owed::ClearLevelUp();
    if (coins > engine::Decimal()) Fly(CurrencyEffect::CurrencyType::coin, from);
    if (diamonds > engine::Decimal()) Fly(CurrencyEffect::CurrencyType::diamond, from);
    // Coins and diamonds reach the store together, with the end of the debt.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    popup_parts::AnnounceCoins();
    OnExit();
    QvAdManager::Event(analytics::kGoldGet, analytics::kFromLevel, coins.ToString());
    QvAdManager::Event(analytics::kDiaGet, analytics::kFromLevel, diamonds.ToString());
    QvAdManager::Event(times == 2 ? analytics::kLevelup2 : analytics::kLevelup1);
}

void LevelUpPanel::RewardBtnClick() {
    if (Closing()) return;
    Grant(1, rewardBtn.get());
}

void LevelUpPanel::DoubleBtnClick() {
    if (Closing()) return;
    // The callback runs later, so it goes through the Ref instead of using `this`. When the Ref
    // gives null nothing is paid, and the stored debt stays for OfferAgain.
    engine::Ref<LevelUpPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                if (LevelUpPanel* panel = self.get()) panel->Grant(2, panel->doubleBtn.get());
            },
            nullptr, true);
    }
}

// Closing pays nothing and keeps both pending_ and the stored debt, so a later GetReward on this
// panel adds to the same reward.
void LevelUpPanel::CloseBtnClick() {
    OnExit();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
}

}  // namespace game
