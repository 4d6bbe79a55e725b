/*
 * Ends an endless run and pays out what it collected. ChallengeEnd copies the pickups from the map
 * streamer, shows them and saves them as owed together with the distance; the two buttons then
 * lead to TakeReward, which pays, clears the debt and returns to the main screen. rewardOpen_ is
 * the gate they share: a result call opens it, and taking the reward or leaving the panel closes
 * it. ChallengeSuccess opens the same panel for a level win and also paces the interstitial ads.
 */
#include "game/racing/results/ClgResultPanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/config/OnLineArgs.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceExit.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ResultOwed.h"
#include "game/track/endless/EndLessMapCreater.h"

namespace game {
namespace {

constexpr int kFlyCount = 100;
constexpr int kLastLevel = 3000;
constexpr int kInsertEvery = 4;  // results between interstitials outside "oppo"

// A whole decimal integer, or nothing.
std::optional<int> ParseInt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    const auto [at, error] = std::from_chars(begin, end, value);
    // The whole text has to be consumed: "3" gives 3, while "3a" stops at the letter and gives
    // nothing, as do a leading space, a plus sign or a number too large for int.
    if (error != std::errc() || at != end || text->empty()) {
        engine::Log::Warning("online parameter \"" + *text + "\" is not a whole number; kept");
        return std::nullopt;
    }
    return value;
}

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
    if (T* p = part.get()) p->gameObject().SetActive(on);
}

}  // namespace

// Also called at the top of both result entries, because the buttons may not exist yet when the
// component is created. bound_ makes the repeats harmless: the listeners are added once.
void ClgResultPanel::Awake() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->hutuiImg = hutuiImg;
    // The template's buttons come after the component; the first result call binds them.
    if (bound_ || !rewardBtn) return;
    bound_ = true;
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (doubleBtn) doubleBtn->onClick().AddListener([this] { DoubleBtnClick(); });
}

// A parameter that is absent or malformed leaves the field's default in place, so the pacing falls
// back to level 1 and an interval of 3.
void ClgResultPanel::Start() {
    const OnLineArgs args = RuxCfg::GetOnlineParam<OnLineArgs>();
    if (const auto level = ParseInt(args.StartLevel)) startLevel = *level;
    if (const auto every = ParseInt(args.Interval)) interval = *every;
}

void ClgResultPanel::OnEnter() {
    gameObject().SetActive(true);
    if (engine::Button* ad = doubleBtn.get()) {
        if (GameController* hub = GameController::Instance()) {
            hub->AdObjActive(ad->gameObject());
        } else {
            ad->gameObject().SetActive(false);
        }
    }
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void ClgResultPanel::OnExit() {
    gameObject().SetActive(false);
    // Closes the claim in memory only; the stored debt remains until TakeReward clears it.
    rewardOpen_ = false;
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void ClgResultPanel::ChallengeEnd() {
    Awake();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Lose01", 1);
    OnEnter();
    EndLessMapCreater* streamer = EndLessMapCreater::Instance();
    rewardCoinNum = streamer ? streamer->getCoin : engine::Decimal(0);
    rewardDiamondNum = streamer ? streamer->getDiamond : engine::Decimal(0);
    if (coinTxt) coinTxt->setText(MyExtension::FormatNum(rewardCoinNum, 2));
    if (diamondTxt) diamondTxt->setText(MyExtension::FormatNum(rewardDiamondNum, 2));
    // Doubling nothing would spend the player's time on an ad for nothing.
    const engine::Decimal zero(0);
    // Has to come after OnEnter, which lets the hub decide on the ad button and could show it
    // again.
    if (rewardCoinNum <= zero && rewardDiamondNum <= zero) Show(doubleBtn, false);
    if (engine::Button* collect = rewardBtn.get()) {
        collect->gameObject().SetActive(true);
        popup_kit::PlaceMainButton(*collect, doubleBtn ? &doubleBtn->gameObject() : nullptr);
    }
    rewardOpen_ = true;

    GameData* profile = GameData::Instance();
    auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel);
    // The HUD's own last figure: the card and the best distance read what the player saw.
    const float length = hud ? hud->EndRunDistance() : 0;
    const std::string lengthText = MyExtension::DistanceToString(length);
    if (lengthTxt) lengthTxt->setText(lengthText);
    if (profile) {
        // The run's ticket is spent for good: the run has its result, owed until taken, stored
        // with the distance.
        result_owed::Store({false, rewardDiamondNum, rewardCoinNum});
        profile->roadLength = length;
        profile->SaveData();
    }
    QvAdManager::Event(analytics::kChaEnd, analytics::kDistance, lengthText);
}

// The gate closes before anything else happens, so a second call returns false without paying.
// With 30 coins and 4 diamonds, times 2 pays 60 and 8. The products are taken from the panel's
// fields, which stay unmultiplied.
bool ClgResultPanel::TakeReward(int times) {
    if (!rewardOpen_) return false;
    rewardOpen_ = false;
    const engine::Decimal diamonds = rewardDiamondNum * engine::Decimal(times);
    const engine::Decimal coins = rewardCoinNum * engine::Decimal(times);
    OnExit();
    race_exit::BackToMainScreen();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    GameData* profile = GameData::Instance();
    if (!profile) return true;
    popup_parts::AddDiamonds(diamonds);
    profile->coinNum += coins.ToDouble();
    result_owed::Clear();
    const engine::Decimal zero(0);
    if (diamonds > zero)
        CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kFlyCount,
                                   engine::Vector3(0), 0);
    if (coins > zero)
        CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kFlyCount,
                                   engine::Vector3(0), 0);
    // Coins, diamonds and the end of the debt reach the store in the same frame.
    profile->SaveData();
    popup_parts::AnnounceCoins();
    return true;
}

void ClgResultPanel::RewardBtnClick() {
    TakeReward(1);
}

void ClgResultPanel::DoubleBtnClick() {
    QvAdManager* ads = QvAdManager::Instance();
    if (!ads || !rewardOpen_) return;
    // The ad can outlast the panel, so the callback holds a Ref and checks it instead of capturing
    // this. If the player collects the plain reward in the meantime, TakeReward finds the gate
    // closed and the ad's answer pays nothing more.
    engine::Ref<ClgResultPanel> self(this);
    ads->ShowIncent(
        [self] {
            if (ClgResultPanel* panel = self.get()) panel->TakeReward(kAdTimes);
        },
        nullptr, true);
}

void ClgResultPanel::ChallengeSuccess() {
    Awake();
    OnEnter();
    GameData* profile = GameData::Instance();
    int level = profile ? profile->currentLevelID : 1;
    rewardDiamondNum = engine::Decimal(0);
    if (const roadData* row = Table<roadData>::Find(level))
        rewardDiamondNum = engine::Decimal(row->diamonds);
    rewardCoinNum = engine::Decimal(0);
    Show(rewardBtn, true);
    rewardOpen_ = true;
    QvAdManager::LevelFinish("level" + std::to_string(level));
    // The finish event above carries the level just won, while the pacing below sees the new one:
    // winning level 12 reports "level12" and moves both the profile and the local value to 13. At
    // level 3000 the number stays put.
    if (profile && level < kLastLevel) level = ++profile->currentLevelID;
    if (RatingPrompt* prompt = RatingPrompt::Instance()) prompt->EnableCommentPanel();
    insertTimes += 1;
    // With the defaults, the named channel is due on every third win and the others on every
    // fourth. Wins below startLevel still count, so the first win that reaches it can be due at
    // once if enough have gathered.
    const bool due = RuxApp::channel() == "oppo" ? level >= startLevel && insertTimes >= interval
                                                 : insertTimes >= kInsertEvery;
    if (!due) return;
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowInsert();
    insertTimes = 0;
}

}  // namespace game
