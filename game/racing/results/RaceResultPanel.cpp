/*
 * Pays a win's diamonds once and takes the player back to the main screen. SetShown opens the
 * reward for a win; collect, ad and purchase all end in TakeReward, which closes it before paying,
 * so the first to arrive is paid and the others get false. Collect and ad pay and leave in one go
 * through Collect, while a purchase pays and leaves in two separate callbacks. OnExit closes the
 * reward too, so an answer that arrives afterwards finds nothing to take.
 */
#include "game/racing/results/RaceResultPanel.h"

#include <utility>

#include "engine/base/Decimal.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/popups/PopupParts.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hub/RaceExit.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultReward.h"
#include "game/track/road/MapCreater.h"

namespace game {

void RaceResultPanel::Awake() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->hutuiImg = hutuiImg;
}

GameController* RaceResultPanel::GameContrl() {
    if (!gameController_) gameController_ = GameController::Instance();
    return gameController_.get();
}

void RaceResultPanel::BindButtons(engine::Button* ad, std::function<void()> onCollect,
                                  std::function<void()> onAd) {
    // The template's buttons and picture come after the component; the first result binds them.
    if (bound_ || !rewardBtn) return;
    // Set only once rewardBtn exists, so a call before the template is ready is tried again, and
    // later results add no second listeners.
    bound_ = true;
    Awake();
    result_reward::BindButtons(
        mainBtn.get(), rewardBtn.get(), ad, [this] { MainBtnClick(); }, std::move(onCollect),
        std::move(onAd));
}

void RaceResultPanel::SetShown(Shown shown) {
    shown_ = shown;
    rewardOpen_ = shown == Shown::Win;
}

void RaceResultPanel::OnExit() {
    StopAllCoroutines();
    gameObject().SetActive(false);
    SetShown(Shown::None);
    GameController* hub = GameContrl();
    if (MapCreater* map = hub ? hub->mapCreater.get() : nullptr) map->OnExit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

bool RaceResultPanel::TakeReward(int times) {
    if (!rewardOpen_ || shown_ != Shown::Win) return false;
    rewardOpen_ = false;
    // Widened to 64 bits before multiplying; 5 diamonds at the ad's 3 times add 15.
    popup_parts::AddDiamonds(engine::Decimal(static_cast<int64_t>(rewardDiamondNum) * times));
    // Paid: the debt ends with the save that stores the diamonds.
    result_owed::Clear();
    popup_parts::AnnounceCoins();  // every counter shows the new total
    return true;
}

void RaceResultPanel::BackToMain() {
    OnExit();
    race_exit::BackToMainScreen();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
}

void RaceResultPanel::MainBtnClick() {
    // A press after the panel was left must not run the exit again.
    if (shown_ == Shown::None) return;
    BackToMain();
}

bool RaceResultPanel::Collect(int times, const engine::Button* from) {
    const int n = rewardDiamondNum;
    if (!TakeReward(times)) return false;
    BackToMain();
    // No flight for nothing paid.
    if (n > 0) result_reward::FlyDiamonds(from);
    // Comes last, so the save holds both the added diamonds and the cleared debt.
    result_reward::SaveAfterTutorial(GameContrl());
    return true;
}

void RaceResultPanel::WatchAdForReward(engine::Ref<engine::Button> from,
                                       std::function<void(int paid)> paid) {
    QvAdManager* ads = QvAdManager::Instance();
    if (!ads || !rewardOpen_) return;
    engine::Ref<RaceResultPanel> self(this);
    ads->ShowIncent(
        [self, from, paid = std::move(paid)] {
            // By the time the ad answers, the panel may be gone or the reward taken: the reference
            // is checked here and Collect checks the reward again, so the paid callback runs only
            // after a payment.
            RaceResultPanel* panel = self.get();
            if (!panel) return;
            const int n = panel->rewardDiamondNum * kAdTimes;
            if (panel->Collect(kAdTimes, from.get()) && paid) paid(n);
        },
        nullptr, true);
}

void RaceResultPanel::BuyFiveTimes(const std::string& event, engine::Ref<engine::Button> from) {
    // A purchase for a reward of 0 would take the money for nothing.
    if (!rewardOpen_ || rewardDiamondNum == 0) return;
    engine::Ref<RaceResultPanel> self(this);
    result_reward::BuyFiveTimes(
        event,
        [self, from] {
            // False means nothing was paid out; the way back is left to the second callback.
            RaceResultPanel* panel = self.get();
            if (!panel || !panel->TakeReward(kPayTimes)) return false;
            result_reward::FlyDiamonds(from.get());
            return true;
        },
        [self] {
            if (RaceResultPanel* panel = self.get()) panel->BackToMain();
        });
}

}  // namespace game
