/*
 * Runs the pop-up that sells x2 boost time for diamonds or gives it for a rewarded ad, and shows
 * how much is left. The panel holds no boost time of its own: SyncTime reads the stored end and
 * turns it into the bar and the clock, after each grant and on a one-second timer. OnEnter starts
 * that timer, and OnExit or OnDestroy ends it.
 */
#include "game/economy/income/UpSpeedPanel.h"

#include <limits>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/TipManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/main/MainPanelRules.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {

void UpSpeedPanel::Bind() {
    // Awaking and opening can both lead here; the flag keeps one press from buying the boost
    // twice.
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (doubleBtn) doubleBtn->onClick().AddListener([this] { DoubleBtnClick(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void UpSpeedPanel::OnDestroy() {
    // A panel destroyed while still open never gets to the callback in OnExit, so the timer is
    // ended here too.
    TimerManager::Destroy(kShowTimeTimer);
}

void UpSpeedPanel::OnEnter() {
    Bind();
    // Fills the bar and the clock before the panel pops in, without waiting for a tick.
    SyncTime();
    engine::Ref<UpSpeedPanel> self(this);
    TimerManager::AddTimerRepeat(kShowTimeTimer, 1.0,
                                 TimerManagerHandler(*this, [self](const TimerArgs& a) {
                                     if (self) self->SyncTime(a);
                                 }));
    pop_.Enter();
    if (engine::Button* ad = doubleBtn.get()) economy::AdObjActive(ad->gameObject());
    if (engine::Button* buy = rewardBtn.get())
        popup_kit::PlaceMainButton(*buy, doubleBtn ? &doubleBtn->gameObject() : nullptr);
}

void UpSpeedPanel::SyncTime(const TimerArgs&) {
    const std::string stored =
        engine::PlayerPrefs::GetString(profile_keys::kUp2RateSpeedTarget, "");
    // When there is no figure for the time left, the lowest int stands in, and BoostBarValue
    // clamps it to an empty bar. With 600 seconds left the bar stands at 600 / 1800, a third.
    const int left = main_screen::BoostSecondsLeft(stored, GameData::NowTicks())
                         .value_or(std::numeric_limits<int>::min());
    if (engine::Slider* bar = timeSlider.get()) bar->setValue(income::BoostBarValue(left));
    popup_parts::SetText(timeText, UtilTools::TimeFormatWithoutHour(left));
}

// The order matters: the check for a full boost comes before the payment, and the payment before
// the grant, so a refusal at either step leaves the boost as it was.
void UpSpeedPanel::RewardBtnClick() {
    if (Closing()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    // The grants stop a day ahead: the diamonds would buy nothing.
    if (income::BoostGrantAddsNothing(
            engine::PlayerPrefs::GetString(profile_keys::kUp2RateSpeedTarget, ""),
            GameData::NowTicks())) {
        TipManager::Toast(income::kBoostFullText);
        return;
    }
    // A false answer ends the purchase here, before any boost is granted.
    if (!popup_parts::SpendDiamonds(income::kX2BoostPrice)) return;
    economy::GrantX2Boost();
    // The diamonds paid reach the store in the frame that stored the boost.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    // Shows the added time at once instead of at the next tick.
    SyncTime();
    QvAdManager::Event("diaspeedz");
}

void UpSpeedPanel::DoubleBtnClick() {
    if (Closing()) return;
    engine::Ref<UpSpeedPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                // The ad's reward does not depend on the panel: the boost is granted even if the
                // panel is gone by then, and just the redraw needs it.
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
                economy::GrantX2Boost();
                if (UpSpeedPanel* panel = self.get()) panel->SyncTime();
                QvAdManager::Event("advspeedz");
            },
            nullptr, true);
    }
}

void UpSpeedPanel::CloseBtnClick() {
    OnExit();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
}

void UpSpeedPanel::OnExit() {
    // The timer is ended in the callback given to Exit rather than before it, so the clock can go
    // on while the panel closes. The callback captures nothing and so does not rely on the panel
    // still existing.
    pop_.Exit([] { TimerManager::Destroy(kShowTimeTimer); });
}

}  // namespace game
