/*
 * Fills the result screen of a race against AI cars and leaves the paying to RaceResultPanel.
 * ChallengeSuccess and ChallengeFail are the two ways in: both report the race, close the race
 * HUD, call OnEnter to bind the buttons and empty the list, then set the parts, the card's height
 * and the shown state. A win also starts DisplayRank, which fills the rows one at a time, while
 * DisplayAIRank fills single rows for cars that finish later. The collect, ad and purchase
 * handlers pass on to the base class.
 */
#include "game/racing/results/MultiResultPanel.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/platform/ads/InsertAbtControl.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultReward.h"
#include "game/track/road/StoredWallResults.h"

namespace game {
namespace {

bool VipOpen() {
    HuaWeiVipController* vip = HuaWeiVipController::ins();
    return vip && vip->IsOpenVIP;
}

int CurrentLevel() {
    GameData* profile = GameData::Instance();
    return profile ? profile->currentLevelID : 1;
}

std::string LevelId() {
    return "level" + std::to_string(CurrentLevel());
}

void OpenPanel(PanelType type) {
    if (BasePanel* panel = UIManager::Instance().GetPanel(type)) panel->OnEnter();
}

}  // namespace

// A streak of -3 followed by place 2 becomes 1, not -2: the old run is dropped before the new one
// is counted. From 0 neither branch resets the difficulty. The counter is a reference into the
// profile, so the step is written there directly.
void MultiResultPanel::StepStreak(int place, GameData& profile) {
    int& s = profile.multLevelFinishTimes;
    if (place <= 2) {
        if (s < 0) {
            s = 0;
            profile.setMultLevelDifficulty(3);
        }
        s += 1;
    } else {
        if (s > 0) {
            s = 0;
            profile.setMultLevelDifficulty(3);
        }
        s -= 1;
    }
}

void MultiResultPanel::Start() {
    const bool vip = VipOpen();
    Show(pay, vip);
    Show(diamonds, !vip);
}

void MultiResultPanel::OnEnter() {
    BindButtons(
        doubleBtn.get(), [this] { RewardBtnClick(); }, [this] { DoubleBtnClick(); });
    gameObject().SetActive(true);
    // Rows left from the last race are hidden first; DisplayRank shows again those it fills.
    for (auto& row : rankItems) {
        if (RankItem* item = row.get()) item->InDisplay();
    }
    if (InsertAbtControl* pacing = InsertAbtControl::Instance())
        pacing->CheckAndShow(CurrentLevel());
}

void MultiResultPanel::ChallengeSuccess(int rankResult) {
    // The id must be read before currentLevelID goes up below, or the report would name the next
    // level. OnEnter's ad pacing also sees the level just raced.
    QvAdManager::LevelFinish(LevelId());
    road::CountWallResult(true);
    if (BasePanel* hud = UIManager::Instance().GetPanel(PanelType::GamePanel)) hud->OnExit();
    OnEnter();
    if (engine::Text* t = resultTxt.get()) {
        t->gameObject().SetActive(true);
        t->setText("第 " + std::to_string(rankResult) + " 名");
    }
    rewardDiamondNum = RankItem::DiamondsOf(rankResult);
    // A place that pays names its reward whatever the row beside it (a fail may have hidden the
    // line). One that pays nothing is shown as a fail is: no "x0" beside the store's row, the
    // way back and nothing to collect, on a card that ends under the rows of its race.
    const bool pays = rewardDiamondNum != 0;
    // Set before FitCard, which reads whether this line is active to size the card.
    Show(rewardDiamondObj, pays || !VipOpen());
    engine::Log::Info("排名：" + std::to_string(rankResult));
    GameData* profile = GameData::Instance();
    if (profile) StepStreak(rankResult, *profile);
    if (engine::Text* t = rewardDiamondTxt.get())
        t->setText("x" + std::to_string(rewardDiamondNum));
    FitCard(pays ? static_cast<int>(rankItems.size()) : FieldRows(rankResult));
    // Five times nothing is no offer either.
    Show(payRewardBtn, pays);
    Show(victoryTxt, true);
    Show(failTxt, false);
    GameController* hub = GameContrl();
    if (pays) {
        result_reward::ShowCollectAndAd(rewardBtn.get(), doubleBtn.get(), hub);
    } else {
        Show(rewardBtn, false);
        Show(doubleBtn, false);
    }
    StartCoroutine("DisplayRank", DisplayRank(rankResult));
    if (hub) hub->isDiaplayResult = true;
    Show(mainBtn, !pays);
    // The level stops at kLastLevel: 2999 becomes 3000 and 3000 stays. The step comes before
    // OweAfterTutorial so that the advance is stored along with the debt.
    if (profile && profile->currentLevelID < kLastLevel) profile->currentLevelID += 1;
    // Opens the reward that collect, ad and purchase check, so the amount has to be set by now.
    SetShown(Shown::Win);
    result_reward::OweAfterTutorial(hub, rewardDiamondNum);
    if (RatingPrompt* prompt = RatingPrompt::Instance()) prompt->EnableCommentPanel();
    QvAdManager::Event("multi_end", rankResult <= 2 ? "1" : "0", "");
}

void MultiResultPanel::ChallengeFail() {
    QvAdManager::LevelFail(LevelId());
    road::CountWallResult(false);
    if (BasePanel* hud = UIManager::Instance().GetPanel(PanelType::GamePanel)) hud->OnExit();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Lose01", 1);
    OnEnter();
    if (engine::Text* t = resultTxt.get()) t->gameObject().SetActive(false);
    // Beside the store's row the fail card names no reward of 0.
    Show(rewardDiamondObj, !VipOpen());
    rewardDiamondNum = 0;
    if (engine::Text* t = rewardDiamondTxt.get()) t->setText("x0");
    FitCard(0);
    Show(payRewardBtn, false);
    Show(victoryTxt, false);
    Show(failTxt, true);
    Show(rewardBtn, false);
    Show(doubleBtn, false);
    Show(mainBtn, true);
    SetShown(Shown::Fail);
    GameController::EventDispatcher().DispatchEvent(events::kTriggerTryCar);
    QvAdManager::Event("multi_end", "0", "");
}

// With 3 opponents, 2 names listed so far and place 2, max(2, 4, 2) gives 4 rows. A place below 1
// is raised to 1 before the cast, which would turn a negative into a huge count.
int MultiResultPanel::FieldRows(int rankResult) {
    const GameController* hub = GameContrl();
    size_t cars = static_cast<size_t>(std::max(rankResult, 1));
    if (hub) cars = std::max({cars, hub->aiNames.size() + 1, hub->rankNameList.size()});
    return static_cast<int>(std::min(cars, rankItems.size()));
}

void MultiResultPanel::FitCard(int rows) {
    engine::RectTransform* rect = card.get();
    if (!rect || listedHeight <= 0) return;
    const engine::GameObject* line = rewardDiamondObj.get();
    const float withLine = line && line->activeSelf() ? rewardLineHeight : 0;
    float height = shortHeight + withLine;
    if (rows > 0) {
        const int emptyRows = std::max(0, static_cast<int>(rankItems.size()) - rows);
        // With the template's values (1120 high, 100 for the line, 56 a row), 4 of 10 rows without
        // the line give 1120 - 100 - 6 * 56 = 684; all 10 with it give 1120.
        height = listedHeight - (rewardLineHeight - withLine) - emptyRows * rowPitch;
    }
    rect->setSizeDelta({rect->sizeDelta().x, height});
}

engine::Routine MultiResultPanel::DisplayRank(int rankResult) {
    GameController* hub = GameContrl();
    if (!hub) co_return;
    // A copy, since cars may finish and the hub's list change while the routine waits between
    // rows.
    const std::vector<std::string> names = hub->rankNameList;
    for (size_t i = 0; i < names.size(); ++i) {
        // Places beyond the last row are passed over without a wait.
        if (i >= rankItems.size()) continue;
        if (RankItem* row = rankItems[i].get()) {
            const int place = static_cast<int>(i) + 1;
            row->Display(place, names[i], place == rankResult);
        }
        co_await engine::wait::Seconds(kRowSeconds);
    }
}

void MultiResultPanel::DisplayAIRank(int rank, const std::string& name) {
    const size_t i = static_cast<size_t>(rank - 1);
    if (rank < 1 || i >= rankItems.size()) return;
    if (RankItem* row = rankItems[i].get()) row->Display(rank, name, false);
}

void MultiResultPanel::RewardBtnClick() {
    Collect(1, rewardBtn.get());
}

void MultiResultPanel::DoubleBtnClick() {
    // No callback is needed: after the ad the base class pays the three-fold reward and leaves the
    // screen by itself.
    WatchAdForReward(doubleBtn, nullptr);
}

void MultiResultPanel::PayForReward() {
    // The store row's button has no reference here: from the origin.
    BuyFiveTimes("pay_five2", nullptr);
}

void MultiResultPanel::OnFuHuoBtnClick() {
    OpenPanel(PanelType::FuHuoPanel);
}

void MultiResultPanel::OnShopBtnClick() {
    OpenPanel(PanelType::MoneyPanel);
}

void MultiResultPanel::OnTryCarBtnClick() {
    OpenPanel(PanelType::PayTryCarPanel);
}

}  // namespace game
