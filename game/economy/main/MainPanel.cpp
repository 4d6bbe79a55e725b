/*
 * Runs the main screen: counters, quick buy, race starts, boost clock and the buttons that open
 * other panels. Awake finds the inner controls and makes the merge grid; Start then fills the
 * counters, binds the buttons and starts a 1 s clock that keeps the boost display current. Values
 * live in the profile and the managers, and the update methods copy them to the controls, mostly
 * skipping what is absent. Starting a race only makes the screen transparent, so it stays active
 * and its clock goes on until ShowMainPanel brings it back.
 */
#include "game/economy/main/MainPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/carchoice/PaidTries.h"
#include "game/economy/daily/LotteryPrizes.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/economy/popups/PopupOwed.h"
#include "game/economy/rating/RedeemPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/shop/UpgradeCarPanel.h"
#include "game/economy/store/PaidCarUnlock.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

namespace rules = main_screen;

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Shows child `shown` of a two-faced control and hides the other one.
void ShowFace(const engine::Ref<engine::GameObject>& control, size_t shown) {
    engine::GameObject* o = control.get();
    // A control with fewer than two children is left as it is. `shown` must be 0 or 1, because the
    // other face is found as 1 - shown.
    if (!o || o->transform().childCount() < 2) return;
    o->transform().GetChild(shown)->gameObject().SetActive(true);
    o->transform().GetChild(1 - shown)->gameObject().SetActive(false);
}

void PlayClick() {
    if (SoundControl* sound = SoundControl::Instance())
        sound->PlaySoundUI(MainPanel::kClickSound, 1);
}

}  // namespace

void MainPanel::Awake() {
    // The texts inside the controls.
    if (engine::Text* bg = coinBgTxt.get()) {
        if (engine::Transform* t = bg->transform().Find("CoinTxt"))
            coinTxt = t->gameObject().GetComponent<engine::Text>();
    }
    auto firstText = [](const engine::Ref<engine::GameObject>& o) -> engine::Text* {
        return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
    };
    levelCurrentTxt = firstText(levelCurrentObj);
    levelLeftTxt = firstText(levelLeftObj);
    levelRightTxt = firstText(levelRightObj);
    // The second child is the try-car face, the same one UpdateTryCarState shows as face 1, so the
    // order of the button's children matters.
    if (engine::Button* start = startBtn.get(); start && start->transform().childCount() > 1) {
        engine::GameObject& tryFace = start->transform().GetChild(1)->gameObject();
        startTryTxt = tryFace.GetComponentInChildren<engine::Text>(true);
        startTryImg = tryFace.GetComponentInChildren<engine::Image>(true);
        // The face carries its own image; the car picture is the one named for it.
        if (engine::Transform* img = tryFace.transform().Find("TryImg"))
            startTryImg = img->gameObject().GetComponent<engine::Image>();
    }
    // The merge grid is part of the screen: made now, so that it exists from the creation on.
    // It fills its place, and fits its cells into it.
    if (engine::GameObject* place = gridRoot.get(); place && scene()) {
        engine::GameObject* grid =
            engine::Instantiate(*scene(), "UI/MergeGrid", &place->transform(), false);
        if (engine::RectTransform* rect = grid ? engine::RectTransform::Of(*grid) : nullptr)
            rect->SetStretch();
    }
    // The garage preview becomes a square as high as the canvas.
    engine::Ref<MainPanel> self(this);
    // The canvas is measured when the timer fires, not during Awake. A canvas 1080 high gives a
    // preview of 1080 by 1080; if the panel or the canvas is gone by then, nothing changes.
    TimerManager::AddDelayTimer(
        kPreviewTimer, 0.02, TimerManagerHandler(*this, [self](const TimerArgs&) {
            if (!self || !self->previewRecttrans || !self->scene()) return;
            engine::GameObject* canvas = self->scene()->Find("Canvas");
            auto* rect = canvas ? engine::RectTransform::Of(*canvas) : nullptr;
            if (!rect) return;
            float h = rect->size().y;
            self->previewRecttrans->setSizeDelta({h, h});
        }));
}

void MainPanel::Start() {
    // The coin pulse, kept for reuse and paused between uses.
    if (engine::Text* text = coinTxt.get()) {
        engine::Ref<engine::Text> target = coinTxt;
        // Auto-kill is off so that UpdateCoin can restart this same tween for each change. The way
        // back to scale 1 is a new tween made at every completion.
        coinTxtTweener =
            engine::Tween::Scale(text->transform(), kCoinPulseScale, kCoinPulseSeconds)
                .SetAutoKill(false)
                .OnComplete([target] {
                    if (target) engine::Tween::Scale(target->transform(), 1.0f, kCoinPulseSeconds);
                });
        coinTxtTweener.Pause();
    }
    // The counters, then the buttons' operations.
    Init();
    // Called once per screen: every call adds listeners, so a second one would make each press act
    // twice.
    BindButtons();
    // Races of a paid try car left from an earlier run.
    if (paid_tries::Restore()) UpdateTryCarState();
    // The x5 effect off until the clock sees the boost; the income multiplier up to date.
    SetActive(Speed5Eff, false);
    if (BuyCarManager* buy = BuyCarManager::Instance()) buy->SyncSpeed();
    // The coin counter shows the profile's total.
    if (GameData* profile = GameData::Instance()) {
        ProcessEventBus().DispatchEvent(events::kUpdateCoin, profile->coinNum);
    }
    // Quick buy: off until its price is known, then the quick-buy car and its price.
    if (engine::Button* b = buyCatrItem.get()) b->setInteractable(false);
    RefreshQuickCar();
    // The 1 s clock, for the whole run.
    TimerManager::Destroy(kShowTimeTimer);
    engine::Ref<MainPanel> self(this);
    TimerManager::AddTimerRepeat(kShowTimeTimer, 1.0,
                                 TimerManagerHandler(*this, [self](const TimerArgs& a) {
                                     if (self) self->SyncTime(a);
                                 }));
    // Fills the boost display at once instead of waiting for the first tick.
    SyncTime();
    // The first air drop after 60 s; the air-drop feature takes it from there.
    lotteryGift = -1;
    WaitAirBag();
    // A lottery prize drawn in an earlier run but not collected is paid now, on the banner.
    if (const LotteryGift owed = lottery::PayOwedPrize(); owed != LotteryGift::none) {
        // Set after the reset to -1 above; in the other order the reset would wipe out the prize
        // that the banner is about to show.
        lotteryGift = static_cast<int>(owed);
        CheckShowAwardRoot();
    }
    // A level-up or new-car pop-up left on screen by an earlier run shows again.
    RuxCfg::WaitForData([self] {
        if (self) popup_owed::OfferAgain();
    });
    // The time prop button from car level 10 on.
    if (GameData* profile = GameData::Instance();
        profile && profile->maxCarLevel >= kTimePropCarLevel)
        UnlockTimeProp();
    // The two badges, synced at once.
    if (RedPointManager* badges = RedPointManager::Instance()) {
        using PointType = RedPointManager::PointType;
        // The badge actions can outlive this call, so they hold a checked reference to the manager
        // instead of the raw pointer.
        engine::Ref<RedPointManager> ref(badges);
        if (freeLotteryObj) {
            badges->AddPoint(PointType::freeLottery, *freeLotteryObj);
            badges->AddPointAction(PointType::freeLottery, [ref](engine::GameObject& badge) {
                if (ref) ref->SyncLottery(badge);
            });
        }
        if (freeShop) {
            badges->AddPoint(PointType::freeShop, *freeShop);
            badges->AddPointAction(PointType::freeShop, [ref](engine::GameObject& badge) {
                if (ref) ref->SyncShop(badge);
            });
        }
    }
    // The task panel and its tasks (the panel exists, hidden, since the race hub's creation).
    if (auto* tasks = UIManager::Instance().GetPanel<TaskPanel>(PanelType::TaskPanel))
        tasks->InitMission();
    // Unfinished purchases of the "huawei" channel.
    if (RuxApp::channel() == "huawei") Pay();
}

void MainPanel::OnDestroy() {
    // With auto-kill off the pulse does not end by itself when it completes, so it has to be
    // killed here.
    coinTxtTweener.Kill();
}

void MainPanel::OnEnter() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundBG(kMusic, 1);
    gameObject().SetActive(true);
    // Also refreshes the two mode buttons, since their lock depends on the level.
    UpdateLevelTxt();
}

void MainPanel::Init() {
    GameData* profile = GameData::Instance();
    // The level data can be absent even when the profile exists; the level and experience display
    // is then left alone while the currencies below are still filled.
    if (profile && profile->currentUserData) {
        UpdateUserInfo(profile->currentUserData->user_level, profile->currentUserHadExp,
                       profile->currentUserData->levelup_exp);
    }
    if (profile) SetText(userCurrencyTxt, MyExtension::FormatNum(profile->currencyNum, 2));
    ShowDiamonds();
    UpdateChallenge();
    UpdateMultiplayer();
}

void MainPanel::ShowDiamonds() {
    if (GameData* profile = GameData::Instance())
        SetText(userDiamondTxt, MyExtension::FormatNum(profile->diamondsNum, 2));
}

// The argument serves only to detect a change; the text and the button state come from the
// profile.
void MainPanel::UpdateCoin(double coinnum) {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    const std::string text = MyExtension::FormatNum(profile->coinNum, 2);
    SetText(coinBgTxt, text);
    SetText(coinTxt, text);
    ShowDiamonds();
    // Pulses only when the total differs from the last one passed in: 100 followed by 100
    // refreshes the text but does not pulse again. Restart begins the pulse anew even if one is
    // still running.
    if (coinnum != coin) {
        coinTxtTweener.Restart();
        coin = coinnum;
    }
    // A price of 0 leaves the button as it is. Otherwise it follows the coins: at a price of 500
    // it is off with 499 and on with 500.
    if (quickCarNeedCoin != 0) {
        if (engine::Button* b = buyCatrItem.get())
            b->setInteractable(quickCarNeedCoin <= profile->coinNum);
    }
}

// Takes the income before the boost. It is multiplied in double and converted back, so 200 with a
// multiplier of 2 is stored and shown as 400.
void MainPanel::UpdateOutputSpeed(const engine::Decimal& outputspeed) {
    BuyCarManager* buy = BuyCarManager::Instance();
    const double multiplier = buy ? static_cast<double>(buy->coinSpeed) : 1.0;
    engine::Decimal income;
    try {
        income = engine::Decimal::FromDouble(outputspeed.ToDouble() * multiplier);
    } catch (const engine::DecimalOverflow&) {
        // An income too large for Decimal is held at the largest value, so that the exception does
        // not escape to the caller.
        income = engine::Decimal::MaxValue();
    }
    if (GameData* profile = GameData::Instance()) profile->coinSpeed = income;
    UpdateSpeedText();
    SetText(coinSpeedTxt, MyExtension::FormatNum(income, 2) + "/秒");
}

void MainPanel::UpdateSpeedText() {
    BuyCarManager* buy = BuyCarManager::Instance();
    SetText(speedText, rules::SpeedText(buy ? buy->coinSpeed : 1.0f));
}

void MainPanel::UpdateUserInfo(int userLevel, int exp, int maxExp) {
    SetText(userLevelTxt, std::to_string(userLevel));
    if (engine::Image* bar = userExpSlider.get())
        bar->setFillAmount(rules::ExperienceFill(exp, maxExp));
    ShowDiamonds();
}

// Sets the car and its price together, as Buy charges the one for the other. If a manager or the
// profile is absent, both keep their former values.
void MainPanel::RefreshQuickCar() {
    BuyCarManager* buy = BuyCarManager::Instance();
    SlotManager* tables = SlotManager::Instance();
    GameData* profile = GameData::Instance();
    if (!buy || !tables || !profile) return;
    quickCar = buy->GetQuickCarID();
    if (engine::Image* image = buyCarImage.get()) {
        try {
            image->setSprite(
                engine::SpriteLibrary::Load(tables->GetCarItemById(quickCar).SpritePath));
            image->SetNativeSize();
        } catch (const std::out_of_range&) {
            // A level without a car row costs only the picture: the error is logged, and the price
            // and the button are still set below.
            engine::Log::Error("MainPanel: no car row for quick-buy level " +
                               std::to_string(quickCar));
        }
    }
    quickCarNeedCoin = buy->getCarCoinPrice(quickCar);
    SetText(buyCarText, MyExtension::FormatNum(quickCarNeedCoin, 2));
    if (engine::Button* b = buyCatrItem.get())
        b->setInteractable(quickCarNeedCoin <= profile->coinNum);
}

void MainPanel::Buy() {
    SlotPanel* grid = SlotPanel::Instance();
    GameData* profile = GameData::Instance();
    if (!grid || !profile) return;
    // The button is enabled only while the price is covered; a press that arrives otherwise
    // (a stale button state) buys nothing.
    if (quickCarNeedCoin > profile->coinNum) return;
    // Copied because RefreshQuickCar at the end may choose another car, while the steps in between
    // belong to the one bought.
    const int level = quickCar;
    // The car is placed before anything is charged, so when the grid creates none, the coins and
    // the purchase count stay untouched.
    if (!grid->CreateCarItemByID(level)) return;
    profile->coinNum -= quickCarNeedCoin;
    const std::string countKey = BuyCarManager::CarBuyCountKey(level);
    // Counted before the upgrade check and before the price is looked up again, so that both run
    // with this purchase already recorded.
    GameData::AddStoredCount(countKey);
    const int upgrade =
        BuyCarManager::Instance() ? BuyCarManager::Instance()->CheckUpgradeCar(level) : -1;
    // -1 stands for no upgrade offer, also when there is no manager. Then the mission event goes
    // out for cars from level 3 on: level 2 sends nothing, level 3 sends 3. With an offer, the
    // upgrade panel gets both levels instead.
    if (upgrade == -1) {
        if (level >= 3) ProcessEventBus().DispatchEvent(events::kUpdateMission, level);
    } else if (auto* offer =
                   UIManager::Instance().GetPanel<UpgradeCarPanel>(PanelType::UpgradeCarPanel)) {
        offer->SetCar(level, upgrade);
    }
    // Sent after the deduction, so that listeners receive the new total.
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, profile->coinNum);
    RefreshQuickCar();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(kBuySound, 1);
    profile->SaveData();
}

// The guide's own purchase. It places the car through a separate grid call and leaves out the
// price test, the mission event and the upgrade offer, so the caller has to see to it that the
// coins cover the price.
void MainPanel::GuideBuy() {
    SlotPanel* grid = SlotPanel::Instance();
    GameData* profile = GameData::Instance();
    if (!grid || !profile) return;
    const int level = quickCar;
    if (!grid->CreateCarItemGuide(level)) return;
    profile->coinNum -= quickCarNeedCoin;
    const std::string countKey = BuyCarManager::CarBuyCountKey(level);
    GameData::AddStoredCount(countKey);
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, profile->coinNum);
    RefreshQuickCar();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(kBuySound, 1);
    // The coins, the purchase count and the grid with the car are stored in one frame.
    profile->SaveData();
}

void MainPanel::UpdateLevelTxt() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    // The rules decide which neighbours of the current level exist. A neighbour's text is written
    // only when it is shown, so a hidden one keeps its old number.
    const rules::LevelStrip strip = rules::LevelStripFor(profile->currentLevelID);
    SetText(levelCurrentTxt, std::to_string(strip.current));
    SetActive(levelLeftObj, strip.showLeft);
    SetActive(levelRightObj, strip.showRight);
    if (strip.showLeft) SetText(levelLeftTxt, std::to_string(strip.left));
    if (strip.showRight) SetText(levelRightTxt, std::to_string(strip.right));
    UpdateMultiplayer();
    UpdateChallenge();
}

void MainPanel::UpdateMultiplayer() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    // Face 0 is the open button and face 1 the locked one; the challenge button uses the same
    // order.
    ShowFace(multiBtnObj, rules::ModesUnlocked(profile->currentLevelID) ? 0 : 1);
}

void MainPanel::UpdateChallenge() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    engine::Log::Info("更新挑战按钮" + std::to_string(profile->currentLevelID));
    // While the mode is locked the method ends here, so neither the tickets nor the refresh date
    // is touched before the unlock.
    if (!rules::ModesUnlocked(profile->currentLevelID)) {
        ShowFace(challengBtnObj, 1);
        return;
    }
    ShowFace(challengBtnObj, 0);
    // On a new day the tickets are set, not added, so unused ones do not pile up. This comes
    // before the text below, which shows the number, and before the refresh date is rewritten.
    if (profile->IsSecondDay()) profile->challengTimes = rules::kDailyChallengeTickets;
    const float best = GameData::BestDistance();
    SetText(challengDistanceTxt,
            rules::ChallengeText(MyExtension::DistanceToString(best), profile->challengTimes));
    // Today recorded by the day rule: a later refresh day stays the latest, today the one before.
    const std::optional<profile_text::CalendarDate> refreshed =
        profile_text::ParseDate(profile->challengTimeStr);
    // The profile field and the stored preference get the same string, so both name the same
    // refresh day.
    profile->challengTimeStr = profile_text::FormatDate(
        day_rule::Record(profile_keys::kChallengDayTime, refreshed, day_rule::Today()));
    engine::PlayerPrefs::SetString(profile_keys::kChallengDayTime, profile->challengTimeStr);
}

void MainPanel::UpdateTryCarState() {
    engine::Button* start = startBtn.get();
    // Without the race hub there are no try races to ask for, and ShowFace needs both faces, so
    // the button stays as it is.
    if (!economy::HubPresent() || !start || start->transform().childCount() < 2) return;
    engine::Ref<engine::GameObject> face(&start->gameObject());
    const int tryRaces = economy::TryRacesLeft();
    if (tryRaces <= 0) {
        ShowFace(face, 0);
        return;
    }
    ShowFace(face, 1);
    SetText(startTryTxt, rules::TryCarText(tryRaces));
    // A try car just granted (4 tries, or another car such as the ten bought ones) shows its
    // picture; later counts keep it.
    const engine::SpriteRef picture = engine::SpriteLibrary::Load(economy::TryCar().SpritePath);
    engine::Image* img = startTryImg.get();
    // Comparing the sprite catches a change of car at any count, while the count test catches a
    // fresh grant of the same car.
    if (img && (tryRaces == rules::kTryCarRaces || img->sprite() != picture)) {
        img->setSprite(picture);
        img->SetNativeSize();
        // Read after SetNativeSize, so the height is worked out from the new picture's own size
        // and not from that of the one before. The width is fixed.
        engine::Vector2 native = img->rectTransform()->sizeDelta();
        img->rectTransform()->setSizeDelta(
            {rules::kTryCarPictureWidth, rules::TryCarPictureHeight(native.x, native.y)});
    }
}

// The race is built first and the screen hidden only when that worked; the analytics event goes
// last, so a failed start is not reported.
void MainPanel::StartGame() {
    if (!economy::HubPresent()) return;
    if (!RoadReady(economy::StartLevelRace())) return;
    StartRace();
    QvAdManager::Event(analytics::kGameStart);
}

void MainPanel::InfiniteStartGame() {
    GameData* profile = GameData::Instance();
    if (!economy::HubPresent() || !profile) return;
    // The tests run from lock to tickets to road. A locked mode gives a toast, a lack of tickets
    // opens the purchase panel, and neither builds a run.
    if (!rules::ModesUnlocked(profile->currentLevelID)) {
        TipManager::Toast(kLockedToast);
        return;
    }
    if (profile->challengTimes < 1) {
        OpenPanel(static_cast<int>(PanelType::BuyClgTimesPanel), true, nullptr);
        return;
    }
    // Nothing to race: the ticket stays with the player.
    if (!RoadReady(economy::StartEndlessRun())) return;
    HideMainPanel();
    // Taken only once the run exists, and saved below: 3 tickets become 2. The button's text
    // follows at the next UpdateChallenge.
    profile->challengTimes -= 1;
    if (BasePanel* hud = UIManager::Instance().GetPanel(PanelType::GamePanel)) hud->OnEnter();
    if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
    profile->SaveData();
    QvAdManager::Event(analytics::kChaStart);
}

void MainPanel::MultiplayerGameStart() {
    if (!economy::HubPresent()) return;
    if (!RoadReady(economy::StartAiRace())) return;
    StartRace();
}

bool MainPanel::RoadReady(bool built) {
    // A start that built no road would hide the screen over nothing: the player stays here.
    if (!built) TipManager::Toast(kNoRoadToast);
    return built;
}

void MainPanel::StartRace() {
    HideMainPanel();
    if (BasePanel* hud = UIManager::Instance().GetPanel(PanelType::GamePanel)) hud->OnEnter();
    if (SoundControl* sound = SoundControl::Instance()) sound->StopBG();
}

// Uses the canvas group instead of deactivating the object. Transparency alone would still let the
// invisible buttons catch touches, hence the raycast switch.
void MainPanel::HideMainPanel() {
    if (engine::CanvasGroup* group = mainCG.get()) {
        group->setAlpha(0);
        group->setBlocksRaycasts(false);
    }
}

// The counterpart of HideMainPanel. The level or the tickets may have changed during the race, so
// the strip and the mode buttons are refreshed as well.
void MainPanel::ShowMainPanel() {
    // The camera rig manager's SetCams does nothing; there is nothing to call for it.
    if (engine::CanvasGroup* group = mainCG.get()) {
        group->setAlpha(1);
        group->setBlocksRaycasts(true);
    }
    if (SlotPanel* grid = SlotPanel::Instance()) SetActive(grid->effObj, false);
    SetActive(EffectRoot, true);
    UpdateLevelTxt();
    UpdateChallenge();
    UpdateMultiplayer();
    // Asked at each return to the screen, so the merge guide comes up again until it is marked as
    // done.
    if (economy::HubPresent() && !economy::MergeGuideDone()) economy::ShowMergeGuide();
}

void MainPanel::UpdateCritState() {
    // The count is static in Slot, shared by all slots. At 0 the control turns to its second face
    // and the bar is not touched.
    if (Slot::goldNum <= 0) {
        ShowFace(CritGlodTrans, 1);
        return;
    }
    SetText(critTimes, rules::CritTimesText(Slot::goldNum));
    ShowFace(CritGlodTrans, 0);
    UpdateCritRateState();
}

void MainPanel::UpdateCritRateState() {
    // Can be called on its own, without UpdateCritState. When the count has run out it changes the
    // face itself, but only if the first face is still showing.
    if (Slot::goldNum > 0) {
        if (engine::Image* bar = critRateImg.get())
            bar->setFillAmount(rules::CritFill(Slot::basevalue));
    } else if (CritGlodTrans && CritGlodTrans->transform().childCount() > 1 &&
               CritGlodTrans->transform().GetChild(0)->gameObject().activeSelf()) {
        ShowFace(CritGlodTrans, 1);
    }
    SetText(critTimes, rules::CritTimesText(Slot::goldNum));
}

void MainPanel::SetStartButtonInteractable(bool on) {
    if (engine::Button* start = startBtn.get()) start->setInteractable(on);
}

void MainPanel::UpdateTaskUnlockTip(bool state) {
    SetActive(taskUnlockTipImg, state);
}

void MainPanel::UpdateQianDaoUnlockTip(bool state) {
    // Turning the mark off disables just the image and leaves its object active. Turning it on
    // also activates the object, because an enabled image on an inactive object is not drawn.
    if (engine::Image* mark = qianDaoTipImg.get()) {
        mark->setEnabled(state);
        if (state) mark->gameObject().SetActive(true);
    }
}

void MainPanel::UnlockTimeProp() {
    // Does nothing to a button that is already active, so repeated unlocks do no harm.
    if (engine::Button* b = timePropBtn.get(); b && !b->gameObject().activeSelf()) {
        b->gameObject().SetActive(true);
    }
    engine::Log::Info("解锁");
}

void MainPanel::SyncTime(const TimerArgs&) {
    // Owed paid cars are tried on every tick, ahead of the early return below, so delivery does
    // not depend on a boost running.
    paid_unlock::DeliverOwed();
    const bool x5 = economy::X5BoostRuns();
    SetActive(Speed5Eff, x5);
    if (!x5) {
        // Without the x5 boost the multiplier is brought up to date every second, so the end of a
        // boost takes effect by the next tick.
        if (BuyCarManager* buy = BuyCarManager::Instance()) buy->SyncSpeed();
    }
    const std::string stored =
        engine::PlayerPrefs::GetString(profile_keys::kUp2RateSpeedTarget, "");
    std::optional<int> left = rules::BoostSecondsLeft(stored, GameData::NowTicks());
    // No value and a negative one both show the plain "x2", but only a negative one, a boost whose
    // end has passed, sends the income again. Exactly 0 seconds still counts as running and shows
    // the clock.
    if (!left || *left < 0) {
        SetText(speedTime, "x2");
        if (left) {
            if (SlotPanel* grid = SlotPanel::Instance())
                ProcessEventBus().DispatchEvent(events::kOutputSpeed, grid->UpdateOutccputSpeed());
        }
        return;
    }
    SetText(speedTime, UtilTools::TimeFormatWithoutHour(*left));
}

// The shared way to open a panel. The click sound is optional, and a null event name sends no
// analytics; the event goes out even if the panel could not be had.
void MainPanel::OpenPanel(int type, bool click, const char* event) {
    engine::Log::Info("MainPanel: opens " + std::string(ToString(static_cast<PanelType>(type))));
    if (click) PlayClick();
    if (BasePanel* panel = UIManager::Instance().GetPanel(static_cast<PanelType>(type)))
        panel->OnEnter();
    if (event) QvAdManager::Event(event);
}

void MainPanel::AddCurrencyBtnClick() {
    OpenPanel(static_cast<int>(PanelType::MoneyPanel), false, nullptr);
}
void MainPanel::TimePropBtnClick() {
    OpenPanel(static_cast<int>(PanelType::TimePropPanel), true, nullptr);
}
void MainPanel::LuckyBtnClick() {
    OpenPanel(static_cast<int>(PanelType::LotteryPanel), true, analytics::kAllTurnz);
}
void MainPanel::SettingBtnClick() {
    OpenPanel(static_cast<int>(PanelType::SettingPanel), true, nullptr);
}
void MainPanel::QianDaoBtnClick() {
    engine::Log::Info("MainPanel: opens the sign-in calendar");
    // The calendar is reached through the ad manager instead of OpenPanel, so there is no click
    // sound, and nothing opens while the manager or its script is absent.
    if (QvAdManager* ads = QvAdManager::Instance(); ads && ads->qiandaoScript)
        ads->qiandaoScript->QiandaoBtnClick();
}
void MainPanel::TaskBtnClick() {
    OpenPanel(static_cast<int>(PanelType::TaskPanel), true, analytics::kTask);
}
void MainPanel::ShopBtnClick() {
    OpenPanel(static_cast<int>(PanelType::ShopPanel), true, nullptr);
}
// Bound to fastSpeedBtn. Inside this class the name means this method and hides the panel class of
// the same name.
void MainPanel::UpSpeedPanel() {
    OpenPanel(static_cast<int>(PanelType::UpSpeedPanel), true, analytics::kAllSpeedz);
}
void MainPanel::FastSpeedBtnClick() {
    OpenPanel(static_cast<int>(PanelType::FastSpeedPanel), true, nullptr);
}
void MainPanel::SelectCarBtnClick() {
    OpenPanel(static_cast<int>(PanelType::SelectCarPanel), true, nullptr);
}
void MainPanel::CritGoldBtnClick() {
    OpenPanel(static_cast<int>(PanelType::CritMechinePanel), true, nullptr);
}
void MainPanel::RedeemBtnClick() {
    // The dialog is not fetched through UIManager: it must already be in the scene, otherwise the
    // press only logs a warning.
    if (RedeemPanel* dialog = RedeemPanel::Instance()) {
        engine::Log::Info("MainPanel: opens the gift-code dialog");
        dialog->RedeemOpenBtnClick();
    } else {
        engine::Log::Warning("MainPanel: no gift-code dialog in the scene");
    }
}

void MainPanel::BindButtons() {
    engine::Ref<MainPanel> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& button, void (MainPanel::*op)()) {
        if (engine::Button* b = button.get()) {
            // The listener keeps a checked reference and a member pointer, so a press that arrives
            // after the screen is destroyed does nothing.
            b->onClick().AddListener([self, op] {
                if (self) (self.get()->*op)();
            });
        }
    };
    bind(userCurrencyAddBtn, &MainPanel::AddCurrencyBtnClick);
    bind(timePropBtn, &MainPanel::TimePropBtnClick);
    bind(luckyBtn, &MainPanel::LuckyBtnClick);
    bind(settingBtn, &MainPanel::SettingBtnClick);
    bind(qianDaoBtn, &MainPanel::QianDaoBtnClick);
    bind(taskBtn, &MainPanel::TaskBtnClick);
    bind(shopBtn, &MainPanel::ShopBtnClick);
    bind(fastSpeedBtn, &MainPanel::UpSpeedPanel);
    bind(redeemBtn, &MainPanel::RedeemBtnClick);
    bind(startBtn, &MainPanel::StartGame);
    // The air-drop bubble is held as a plain object, so its button is looked up here and cannot go
    // through `bind`.
    if (engine::GameObject* bubble = airBag.get()) {
        if (engine::Button* b = bubble->GetComponent<engine::Button>())
            b->onClick().AddListener([self] {
                if (self) self->ClickAirBag();
            });
    }
}

}  // namespace game
