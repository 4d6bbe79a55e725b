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
#include "game/racing/hub/RaceExit.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultReward.h"
#include "game/track/road/MapCreater.h"

namespace game {
namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
    if (T* p = part.get()) p->gameObject().SetActive(on);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    Show(object.get(), on);
}

std::string LevelId(int level) {
    return "level" + std::to_string(level);
}

void UseTryRace(GameController& hub) {
    if (hub.normalTryTimes <= 0) return;
    hub.normalTryTimes -= 1;
    paid_tries::RaceCounted(hub.normalTryTimes);
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->UpdateTryCarState();
}

}  // namespace

void ResultPanel::Awake() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->hutuiImg = hutuiImg;
    // The template's buttons come after the component; the first result call binds them.
    if (bound_ || !rewardBtn) return;
    bound_ = true;
    result_reward::BindButtons(
        mainBtn.get(), rewardBtn.get(), tripleBtn.get(), [this] { MainBtnClick(); },
        [this] { RewardBtnClick(); }, [this] { TripleBtnClick(); });
}

GameController* ResultPanel::GameContrl() {
    if (!gameController_) gameController_ = GameController::Instance();
    return gameController_.get();
}

void ResultPanel::OnEnter() {
    gameObject().SetActive(true);
    GameData* profile = GameData::Instance();
    if (InsertAbtControl* pacing = InsertAbtControl::Instance())
        pacing->CheckAndShow(profile ? profile->currentLevelID : 1);
}

void ResultPanel::OnExit() {
    gameObject().SetActive(false);
    shown_ = Shown::None;
    rewardOpen_ = false;
    GameController* hub = GameContrl();
    if (MapCreater* map = hub ? hub->mapCreater.get() : nullptr) map->OnExit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void ResultPanel::FillTotals() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    if (coinTxt) coinTxt->setText(MyExtension::FormatNum(profile->coinNum, 2));
    if (diamondTxt) diamondTxt->setText(MyExtension::FormatNum(profile->diamondsNum, 2));
    if (levelTxt) levelTxt->setText(std::to_string(profile->currentLevelID));
    popup_parts::SetAmount(currencyTxt, popup_parts::Currency());
}

void ResultPanel::UpdateCoin(double coin) {
    if (coinTxt) coinTxt->setText(MyExtension::FormatNum(coin, 2));
    if (GameData* profile = GameData::Instance(); profile && diamondTxt)
        diamondTxt->setText(MyExtension::FormatNum(profile->diamondsNum, 2));
}

void ResultPanel::ChallengeSuccess() {
    Awake();
    OnEnter();
    FillTotals();
    GameData* profile = GameData::Instance();
    const int level = profile ? profile->currentLevelID : 1;
    Show(rewardDiamondObj, true);
    rewardDiamondNum = 0;
    if (const roadData* row = Table<roadData>::Find(level)) rewardDiamondNum = row->diamonds;
    // A level without a row pays nothing, and says so.
    if (rewardDiamondTxt) rewardDiamondTxt->setText("x" + std::to_string(rewardDiamondNum));
    Show(victoryImg, true);
    Show(failImg, false);
    GameController* hub = GameContrl();
    result_reward::ShowCollectAndAd(rewardBtn.get(), tripleBtn.get(), hub, true);
    if (hub) {
        UseTryRace(*hub);
        if (hub->normalFailTimes > 0) hub->normalFailTimes = 0;
    }
    Show(mainBtn, false);
    QvAdManager::LevelFinish(LevelId(level));
    if (profile && profile->currentLevelID < kLastLevel) profile->currentLevelID += 1;
    shown_ = Shown::Win;
    rewardOpen_ = true;
    result_reward::OweAfterTutorial(hub, rewardDiamondNum);
    if (RatingPrompt* prompt = RatingPrompt::Instance()) prompt->EnableCommentPanel();
}

void ResultPanel::ChallengeFail() {
    Awake();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound("Lose01");
    OnEnter();
    FillTotals();
    Show(rewardDiamondObj, false);
    rewardDiamondNum = 0;
    Show(victoryImg, false);
    Show(failImg, true);
    Show(rewardBtn, false);
    Show(tripleBtn, false);
    Show(mainBtn, true);
    shown_ = Shown::Fail;
    rewardOpen_ = false;
    GameController* hub = GameContrl();
    if (hub) {
        if (hub->normalTryTimes == 0) hub->normalFailTimes += 1;
        UseTryRace(*hub);
        GameController::EventDispatcher().DispatchEvent(events::kTriggerTryCar);
    }
    GameData* profile = GameData::Instance();
    QvAdManager::LevelFail(LevelId(profile ? profile->currentLevelID : 1));
}

bool ResultPanel::TakeReward(int times) {
    if (!rewardOpen_ || shown_ != Shown::Win) return false;
    rewardOpen_ = false;
    popup_parts::AddDiamonds(engine::Decimal(static_cast<int64_t>(rewardDiamondNum) * times));
    // Paid: the debt ends with the save that stores the diamonds.
    result_owed::Clear();
    popup_parts::AnnounceCoins();  // every counter shows the new total
    return true;
}

void ResultPanel::BackToMain() {
    OnExit();
    race_exit::BackToMainScreen();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
}

void ResultPanel::MainBtnClick() {
    if (shown_ == Shown::None) return;
    BackToMain();
}

void ResultPanel::RewardBtnClick() {
    const int n = rewardDiamondNum;
    if (!TakeReward(1)) return;
    BackToMain();
    result_reward::SaveAfterTutorial(GameContrl());
    result_reward::FlyDiamonds(rewardBtn.get());
    QvAdManager::Event("dia_get", "fromcard", std::to_string(n));
    QvAdManager::Event("reward1");
}

void ResultPanel::TripleBtnClick() {
    QvAdManager* ads = QvAdManager::Instance();
    if (!ads || !rewardOpen_) return;
    engine::Ref<ResultPanel> self(this);
    ads->ShowIncent(
        [self] {
            ResultPanel* panel = self.get();
            if (!panel) return;
            const int n = panel->rewardDiamondNum * kAdTimes;
            if (!panel->TakeReward(kAdTimes)) return;
            panel->BackToMain();
            result_reward::FlyDiamonds(panel->tripleBtn.get());
            result_reward::SaveAfterTutorial(panel->GameContrl());
            QvAdManager::Event("dia_get", "fromcard", std::to_string(n));
            QvAdManager::Event("reward2");
        },
        nullptr, true);
}

void ResultPanel::PayForReward() {
    if (!rewardOpen_) return;
    engine::Ref<ResultPanel> self(this);
    result_reward::BuyFiveTimes(
        "pay_five1",
        [self] {
            ResultPanel* panel = self.get();
            if (!panel || !panel->TakeReward(kPayTimes)) return false;
            result_reward::FlyDiamonds(panel->rewardBtn.get());
            return true;
        },
        [self] {
            if (ResultPanel* panel = self.get()) panel->BackToMain();
        });
}

}  // namespace game
