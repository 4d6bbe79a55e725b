/*
 * Fills and drives the result screen of a level race. ChallengeSuccess or ChallengeFail runs
 * first: it wires the buttons, draws the totals, sizes the card and switches the win or fail
 * parts, and a win leaves its amount in rewardDiamondNum. The button handlers pay that amount
 * later through the inherited Collect, WatchAdForReward and BuyFiveTimes. Race and fail counts
 * live on the hub, the level and totals on the profile; either object may be absent and is tested
 * before use.
 */
#include "game/racing/results/ResultPanel.h"

#include <string>

#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/carchoice/PaidTries.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultReward.h"

namespace game {
namespace {

std::string LevelId(int level) {
    return "level" + std::to_string(level);
}

// Spends one counted race and stops at zero, so the count is not driven negative here. RaceCounted
// gets the number left after the race: with 3 before it, it is passed 2.
void UseTryRace(GameController& hub) {
    if (hub.normalTryTimes <= 0) return;
    hub.normalTryTimes -= 1;
    paid_tries::RaceCounted(hub.normalTryTimes);
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->UpdateTryCarState();
}

}  // namespace

void ResultPanel::Bind() {
    BindButtons(
        tripleBtn.get(), [this] { RewardBtnClick(); }, [this] { TripleBtnClick(); });
}

void ResultPanel::OnEnter() {
    gameObject().SetActive(true);
    GameData* profile = GameData::Instance();
    if (InsertAbtControl* pacing = InsertAbtControl::Instance())
        pacing->CheckAndShow(profile ? profile->currentLevelID : 1);
}

void ResultPanel::FillTotals() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    if (coinTxt) coinTxt->setText(MyExtension::FormatNum(profile->coinNum, 2));
    if (diamondTxt) diamondTxt->setText(MyExtension::FormatNum(profile->diamondsNum, 2));
    if (levelTxt) levelTxt->setText(std::to_string(profile->currentLevelID));
    popup_parts::SetAmount(currencyTxt, popup_parts::Currency());
}

// Both sizes come from the template; without a full height the card stays as built. With 700 and
// 566 a fail moves the centre up by (700 - 566) / 2 = 67, which puts the top at 67 + 283 = 350,
// where the full card has it.
void ResultPanel::FitCard(bool win) {
    engine::RectTransform* rect = card.get();
    if (!rect || fullHeight <= 0) return;
    const float height = win ? fullHeight : failHeight;
    rect->setSizeDelta({rect->sizeDelta().x, height});
    // The full card is centred; a shorter one moves up by half of what it lacks.
    rect->setAnchoredPosition({rect->anchoredPosition().x, (fullHeight - height) / 2});
}

void ResultPanel::UpdateCoin(double coin) {
    if (coinTxt) coinTxt->setText(MyExtension::FormatNum(coin, 2));
    if (GameData* profile = GameData::Instance(); profile && diamondTxt)
        diamondTxt->setText(MyExtension::FormatNum(profile->diamondsNum, 2));
}

void ResultPanel::ChallengeSuccess() {
    Bind();
    OnEnter();
    FillTotals();
    GameData* profile = GameData::Instance();
    // Taken before the level advances below, so the road row and the finish event both belong to
    // the level just raced.
    const int level = profile ? profile->currentLevelID : 1;
    Show(rewardDiamondObj, true);
    // Zeroed first, so a level without a row cannot keep the amount of an earlier win.
    rewardDiamondNum = 0;
    if (const roadData* row = Table<roadData>::Find(level)) rewardDiamondNum = row->diamonds;
    // A level without a row pays nothing, and says so.
    if (rewardDiamondTxt) rewardDiamondTxt->setText("x" + std::to_string(rewardDiamondNum));
    Show(victoryImg, true);
    Show(failImg, false);
    FitCard(true);
    GameController* hub = GameContrl();
    result_reward::ShowCollectAndAd(rewardBtn.get(), tripleBtn.get(), hub);
    if (hub) {
        UseTryRace(*hub);
        if (hub->normalFailTimes > 0) hub->normalFailTimes = 0;
    }
    Show(mainBtn, false);
    QvAdManager::LevelFinish(LevelId(level));
    // At kLastLevel the number stays, and the next race is on that level again.
    if (profile && profile->currentLevelID < kLastLevel) profile->currentLevelID += 1;
    SetShown(Shown::Win);
    // Must follow the advance: the save made in here writes the new level and the debt together.
    result_reward::OweAfterTutorial(hub, rewardDiamondNum);
    if (RatingPrompt* prompt = RatingPrompt::Instance()) prompt->EnableCommentPanel();
}

void ResultPanel::ChallengeFail() {
    Bind();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Lose01");
    OnEnter();
    FillTotals();
    Show(rewardDiamondObj, false);
    rewardDiamondNum = 0;
    Show(victoryImg, false);
    Show(failImg, true);
    FitCard(false);
    Show(rewardBtn, false);
    Show(tripleBtn, false);
    Show(mainBtn, true);
    SetShown(Shown::Fail);
    GameController* hub = GameContrl();
    if (hub) {
        // Tested before UseTryRace lowers the count. A fail with 1 race left spends it and is not
        // counted; the next one, at 0, is.
        if (hub->normalTryTimes == 0) hub->normalFailTimes += 1;
        UseTryRace(*hub);
        GameController::EventDispatcher().DispatchEvent(events::kTriggerTryCar);
    }
    GameData* profile = GameData::Instance();
    QvAdManager::LevelFail(LevelId(profile ? profile->currentLevelID : 1));
}

void ResultPanel::RewardBtnClick() {
    // Copied before Collect, so the event reports the amount held at the press whatever paying
    // does to the field. A refused Collect sends no event.
    const int n = rewardDiamondNum;
    if (!Collect(1, rewardBtn.get())) return;
    QvAdManager::Event("dia_get", "fromcard", std::to_string(n));
    QvAdManager::Event("reward1");
}

void ResultPanel::TripleBtnClick() {
    // The callback captures nothing and so does not depend on the panel; the amount it reports is
    // the one handed to it.
    WatchAdForReward(tripleBtn, [](int paid) {
        QvAdManager::Event("dia_get", "fromcard", std::to_string(paid));
        QvAdManager::Event("reward2");
    });
}

void ResultPanel::PayForReward() {
    BuyFiveTimes("pay_five1", rewardBtn);
}

}  // namespace game
