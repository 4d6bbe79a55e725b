/*
 * Runs the lottery from payment to collected prize. A diamond payment or a finished ad records a
 * draw as owed and starts the reel; a short timer then draws the prize, records it and scrolls the
 * strip, and the prize popup pays it when closed. The free draws live in the profile and are
 * advanced by a refill step that is used both by the ad path and by a one second countdown. Timers
 * and callbacks outlive a single call, so they hold a Ref to the panel and test it. The buttons
 * stay hidden from the start of the reel until the prize is paid.
 */
#include "game/economy/daily/LotteryPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/daily/LotteryPrizes.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

// There is one record under one key, so storing the drawn prize replaces the mark of the undrawn
// draw it came from.
void StoreOwed(const lottery::Owed& owed) {
    engine::PlayerPrefs::SetString(lottery::kOwedKey, lottery::FormatOwed(owed));
}

// The profile's free draws brought to the game's now.
lottery::RefillStep StepRefill(GameData& profile) {
    // Count and moment are written back together because they describe one state. This changes the
    // profile in memory; saving is left to the caller.
    const lottery::RefillStep step = lottery::StepRefill(
        {profile.freeLotteryCount, profile.restorefreeTime}, GameData::NowTicks());
    profile.freeLotteryCount = step.draws.count;
    profile.restorefreeTime = step.draws.refillTicks;
    return step;
}

void SyncLotteryBadge() {
    if (RedPointManager* badges = RedPointManager::Instance())
        badges->SyncPointState(RedPointManager::PointType::freeLottery);
}

}  // namespace

// Each popup gets its own pop, and only if its objects are set. The flag keeps the listeners
// single although Awake, OnEnable and OnEnter all call this.
void LotteryPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (descPanel && DescpanelRoot) descPop_ = FadePop(*descPanel, *DescpanelRoot);
    if (getrewardPanel && getrewardpanelRoot)
        rewardPop_ = FadePop(*getrewardPanel, *getrewardpanelRoot);
    // Takes a member function pointer so that the six buttons share one null check and one
    // listener form.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (LotteryPanel::*op)()) {
        if (engine::Button* b = button.get())
            b->onClick().AddListener([this, op] { (this->*op)(); });
    };
    bind(closeBtn, &LotteryPanel::CloseBtnClick);
    bind(rewardBtn, &LotteryPanel::RewardBtnClick);
    bind(doubleBtn, &LotteryPanel::DoubleBtnClick);
    bind(openDescBtn, &LotteryPanel::DescOnEnter);
    bind(closeDescBtn, &LotteryPanel::DescOnExit);
    bind(getReward, &LotteryPanel::getrewardOnExit);
}

// Resets what an earlier showing may have left behind. The ad button is switched on here with the
// others; OnEnter then lets ad availability decide about it.
void LotteryPanel::OnEnable() {
    Bind();
    ShowButtons(true);
    if (engine::GameObject* desc = descPanel.get()) desc->SetActive(false);
    if (engine::GameObject* prize = getrewardPanel.get()) prize->SetActive(false);
    RecoverPosY();
}

// Both timers are registered by name with the timer manager and not owned by the panel, so they
// are removed here explicitly.
void LotteryPanel::OnDestroy() {
    TimerManager::Destroy(kCountdownTimer);
    TimerManager::Destroy(kStopTimer);
}

MainPanel* LotteryPanel::Main() const {
    return dynamic_cast<MainPanel*>(UIManager::Instance().GetPanel(PanelType::MainPanel));
}

int LotteryPanel::RandomInt(int lo, int hi) const {
    return randomInt ? randomInt(lo, hi) : engine::Random::Shared().Range(lo, hi);
}

void LotteryPanel::ShowButtons(bool on) {
    SetShown(rewardBtn, on);
    SetShown(doubleBtn, on);
    SetShown(closeBtn, on);
    SetShown(openDescBtn, on);
}

void LotteryPanel::ShowAdButton() {
    if (engine::Button* ad = doubleBtn.get()) economy::AdObjActive(ad->gameObject());
}

void LotteryPanel::OnEnter() {
    Bind();
    pop_.Enter();
    SyncCount();
    ShowAdButton();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void LotteryPanel::OnExit() {
    // Tested first so that a repeated call neither starts another pop-out nor closes the banner
    // twice.
    if (Closing()) return;
    engine::Ref<LotteryPanel> self(this);
    pop_.Exit([self] {
        if (!self) return;
        if (MainPanel* main = self->Main()) main->CheckShowAwardRoot();
    });
    // The countdown stops as soon as closing begins. The refill moment is kept in the profile, so
    // the next opening picks the wait up from there.
    TimerManager::Destroy(kCountdownTimer);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void LotteryPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

// The running tween is killed before the position is set; otherwise its next update would move the
// strip away from the start again.
void LotteryPanel::RecoverPosY() {
    if (engine::RectTransform* strip = rewardImg.get()) {
        engine::Tween::Kill(*strip);
        strip->setAnchoredY(startPosY);
    }
}

// The order matters: spend, mark the draw as owed, save, then start the reel. A failed payment
// leaves before anything is recorded, and once the reel runs the paid draw is already stored.
void LotteryPanel::RewardBtnClick() {
    if (Closing()) return;
    if (!popup_parts::SpendDiamonds(lottery::kDrawPrice)) return;
    popup_parts::AnnounceCoins();
    // The diamonds paid and the draw they bought reach the store in the same frame.
    StoreOwed({true, LotteryGift::none});
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    StartLottery();
    QvAdManager::Event("diaturnz");
}

void LotteryPanel::DoubleBtnClick() {
    if (Closing()) return;
    GameData* profile = GameData::Instance();
    // The free draws are checked before the ad, so nobody watches one without a draw to use. The
    // count goes down in the ad's callback and not at the tap.
    if (!profile || profile->freeLotteryCount <= 0) {
        TipManager::Toast("免费次数不足");
        return;
    }
    engine::Ref<LotteryPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                GameData* data = GameData::Instance();
                if (data) {
                    // A refill that is due comes first; the draw that leaves fewer than all
                    // free draws starts the refill's moment, and both reach the store in this
                    // frame.
                    StepRefill(*data);
                    // With 3 draws, the count drops to 2 and the second step stores the refill
                    // moment. With 1 draw and the moment already past, the first step restores 3
                    // and this leaves 2; without that step, the count would reach 0 and the second
                    // step would set it to 3, making the draw free of charge.
                    data->freeLotteryCount -= 1;
                    StepRefill(*data);
                }
                StoreOwed({true, LotteryGift::none});
                if (data) data->SaveData();
                SyncLotteryBadge();
                // The draw is used and recorded as owed by now, so a panel that has gone away
                // costs the player nothing. What follows is display and the reel.
                LotteryPanel* panel = self.get();
                if (!panel) return;
                panel->SyncCount();
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
                panel->StartLottery();
                QvAdManager::Event("advturnz");
            },
            nullptr, true);
    }
}

// Puts the strip back first, since it still rests on the previous prize. Hiding the buttons
// prevents a second draw, or closing by button, while the reel runs.
void LotteryPanel::StartLottery() {
    RecoverPosY();
    ShowButtons(false);
    const float delay = randomFloat ? randomFloat(lottery::kMinStopDelay, lottery::kMaxStopDelay)
                                    : engine::Random::Shared().Range(lottery::kMinStopDelay,
                                                                     lottery::kMaxStopDelay);
    engine::Ref<LotteryPanel> self(this);
    // The name lets OnDestroy remove the pending stop, and the Ref covers a handler that fires
    // after the panel is gone.
    TimerManager::AddDelayTimer(kStopTimer, delay,
                                TimerManagerHandler(*this, [self](const TimerArgs&) {
                                    if (self) self->StopLottery();
                                }));
}

// The result is fixed before the strip moves, so the scroll merely shows it. The upper end of the
// roll is excluded, which gives 0 to 99.
void LotteryPanel::StopLottery() {
    lotteryGift = lottery::PrizeForRoll(RandomInt(0, lottery::kRollValues));
    // Drawn is owed: a kill before the collect still pays this prize at the next start.
    StoreOwed({true, lotteryGift});
    const float endY = lottery::StripEndY(lotteryGift, startPosY, gridHigh, gridNum);
    const float seconds = lottery::ScrollSeconds(lotteryGift, moveTime, gridNum);
    engine::Ref<LotteryPanel> self(this);
    auto arrive = [self] {
        if (!self) return;
        self->getrewardOnEnter();
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    };
    engine::RectTransform* strip = rewardImg.get();
    // Without a strip there is nothing to scroll, so the popup opens at once and the prize can
    // still be collected.
    if (!strip) {
        arrive();
        return;
    }
    engine::Tween::AnchorPosY(*strip, endY, seconds).SetUpdate(true).OnComplete(arrive);
}

void LotteryPanel::getrewardOnEnter() {
    rewardPop_.Enter();
    // The index in rewards is the prize's enum value, so the pictures must keep that order. A kind
    // of none is -1 and matches no picture.
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (engine::GameObject* picture = rewards[i].get())
            picture->SetActive(static_cast<int>(i) == static_cast<int>(lotteryGift));
    }
}

void LotteryPanel::getrewardOnExit() {
    // Closing the popup is what pays, so a second tap during its pop-out is dropped before it
    // reaches GetReward.
    if (getrewardClosing()) return;
    GetReward();
    rewardPop_.Exit();
}

void LotteryPanel::GetReward() {
    // Setting the kind back to none below turns a repeated call into a no-op, so one draw is paid
    // once. The main panel must receive the kind before that reset.
    if (lotteryGift == LotteryGift::none) return;
    lottery::GrantPrize(lotteryGift);
    if (MainPanel* main = Main()) main->lotteryGift = static_cast<int>(lotteryGift);
    lotteryGift = LotteryGift::none;
    SetShown(rewardBtn, true);
    SetShown(closeBtn, true);
    SetShown(openDescBtn, true);
    // The ad button is not simply switched on with the other three, because it depends on whether
    // ads are available.
    ShowAdButton();
}

void LotteryPanel::DescOnEnter() {
    descPop_.Enter();
}

void LotteryPanel::DescOnExit() {
    descPop_.Exit();
}

// Called on opening and after a free draw is used. Without a profile the full count is shown,
// which also ends the call before any timer is started.
void LotteryPanel::SyncCount() {
    GameData* profile = GameData::Instance();
    const int count = profile ? profile->freeLotteryCount : lottery::kFreeDraws;
    popup_parts::SetText(freeCount, lottery::FreeCountText(count));
    if (count == lottery::kFreeDraws) {
        popup_parts::SetText(freeTime, lottery::RefillText(std::nullopt));
        return;
    }
    // A countdown may already be running from an earlier call, so it is removed before the new one
    // is added under the same name.
    TimerManager::Destroy(kCountdownTimer);
    // Run once directly so the text is right at once and not a second later. This step may itself
    // complete the refill, which is why the count is read again before the timer is added.
    SetTimeTest();
    if (profile && profile->freeLotteryCount == lottery::kFreeDraws) return;
    engine::Ref<LotteryPanel> self(this);
    TimerManager::AddTimerRepeat(kCountdownTimer, 1.0,
                                 TimerManagerHandler(*this, [self](const TimerArgs& a) {
                                     if (self) self->SetTimeTest(a);
                                 }));
}

// Counts nothing down itself: each call compares the stored moment with the current time, so late
// or missed ticks cause no drift.
void LotteryPanel::SetTimeTest(const TimerArgs&) {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    const lottery::RefillStep step = StepRefill(*profile);
    popup_parts::SetText(freeCount, lottery::FreeCountText(step.draws.count));
    popup_parts::SetText(freeTime, lottery::RefillText(step.secondsLeft));
    // True in the one step that ends the wait. The badge is updated, the restored draws are saved
    // and the timer removes itself.
    if (step.refilled) {
        SyncLotteryBadge();
        profile->SaveData();
        TimerManager::Destroy(kCountdownTimer);
    }
}

}  // namespace game
