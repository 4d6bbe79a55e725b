/*
 * Runs two gift offers that can be paid for with diamonds or a rewarded ad. Both panels wire their
 * buttons once, pop in with a sound and a banner ad, hand out the prize through the economy
 * services and then pop out. The first draws its prize when it is enabled and leaves the drawn
 * kind on the main panel, whose prize banner is checked when the pop-out ends. The second has a
 * fixed prize and shows one of its two payment buttons. In both, the closing state of the pop
 * blocks further payment taps.
 */
#include "game/economy/daily/AirBagPanel.h"

#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {
namespace {

// Gives null when the main panel is not there or has another type, so callers test the result.
MainPanel* Main() {
    return dynamic_cast<MainPanel*>(UIManager::Instance().GetPanel(PanelType::MainPanel));
}

// A template because the two panels share these button names but no base class that declares them.
// The listeners hold the panel by reference, and a missing button is skipped.
template <class Panel>
void BindThree(Panel& panel) {
    if (engine::Button* b = panel.closeBtn.get())
        b->onClick().AddListener([&panel] { panel.CloseBtnClick(); });
    if (engine::Button* b = panel.rewardBtn.get())
        b->onClick().AddListener([&panel] { panel.RewardBtnClick(); });
    if (engine::Button* b = panel.freeBtn.get())
        b->onClick().AddListener([&panel] { panel.FreeBtnClick(); });
}

}  // namespace

// Reached from both Awake and OnEnter. Without the bound_ flag a second run would add the
// listeners again, and one click would call its handler twice.
void AirBagPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    BindThree(*this);
}

void AirBagPanel::OnEnable() {
    // The upper end is excluded, so the draw is 0 or 1: 0 gives the four cars, 1 the x5 boost. The
    // same number selects the picture, which keeps the picture and lotteryGift in step.
    const int draw = randomInt ? randomInt(0, 2) : engine::Random::Shared().Range(0, 2);
    lotteryGift = draw == 0 ? LotteryGift::CarX4 : LotteryGift::SpeedUpX5;
    if (engine::GameObject* car = CarX4.get()) car->SetActive(draw == 0);
    if (engine::GameObject* boost = SpeedUpX5.get()) boost->SetActive(draw != 0);
}

void AirBagPanel::OnEnter() {
    Bind();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("level_up");
    pop_.Enter();
    // The ad button's state is settled before the diamond button is placed, since the placement is
    // given the ad button as its neighbour.
    if (engine::Button* ad = freeBtn.get()) economy::AdObjActive(ad->gameObject());
    if (engine::Button* buy = rewardBtn.get())
        popup_kit::PlaceMainButton(*buy, freeBtn ? &freeBtn->gameObject() : nullptr);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

// Shared by both ways to pay and checks no payment itself, so callers must have settled that
// first. It must also run before OnExit, because the main panel needs the prize kind by the time
// the pop-out ends.
void AirBagPanel::Take() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    if (lotteryGift == LotteryGift::SpeedUpX5) {
        economy::GrantX5Boost();
    } else {
        economy::AddFreeCar(kCarCount, kCarBoxType);
    }
    if (MainPanel* main = Main()) main->lotteryGift = static_cast<int>(lotteryGift);
}

void AirBagPanel::RewardBtnClick() {
    // Stops a second tap during the pop-out from paying again for the same offer.
    if (Closing()) return;
    // A failed payment returns here with the panel still open, so the player can choose the ad or
    // close.
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    popup_parts::AnnounceCoins();
    Take();
    // The diamonds paid and the prize reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    OnExit();
    QvAdManager::Event("diaairz");
    QvAdManager::Event("allairz");
}

void AirBagPanel::FreeBtnClick() {
    if (Closing()) return;
    // The ad can outlast the panel, so the callback holds a Ref and tests it instead of using
    // this.
    engine::Ref<AirBagPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                AirBagPanel* panel = self.get();
                // The drawn kind lives in the panel, so without the panel there is no prize to
                // read and the callback ends.
                if (!panel) return;
                panel->Take();
                panel->OnExit();
                QvAdManager::Event("allairz");
                QvAdManager::Event("advairz");
            },
            nullptr, true);
    }
}

void AirBagPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

void AirBagPanel::OnExit() {
    // Exit reports false when it is refused, as during a running pop-out, and then the banner is
    // not closed a second time.
    if (!pop_.Exit([] {
            if (MainPanel* main = Main()) main->CheckShowAwardRoot();
        }))
        return;
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void SuperAirPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    BindThree(*this);
}

// Decides which payment is on offer each time the panel opens, so a change in ad availability
// shows at the next opening.
void SuperAirPanel::OnEnter() {
    Bind();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("level_up");
    pop_.Enter();
    // One offer only: the ad where ads are offered, the diamonds elsewhere.
    bool noAd = true;
    // noAd starts as true, so a panel without an ad button still offers the diamonds.
    if (engine::Button* ad = freeBtn.get()) noAd = economy::AdObjActive(ad->gameObject());
    if (engine::Button* buy = rewardBtn.get()) {
        // Shown exactly when the ad is not. Both buttons are then placed with no neighbour, as
        // either one stands alone.
        buy->gameObject().SetActive(noAd);
        popup_kit::PlaceMainButton(*buy, nullptr);
    }
    if (engine::Button* ad = freeBtn.get()) popup_kit::PlaceMainButton(*ad, nullptr);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void SuperAirPanel::RewardBtnClick() {
    if (Closing()) return;
    // Nothing is granted or saved unless the diamonds were really spent.
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    economy::AddFreeCar(kCarCount, kCarBoxType);
    // The diamonds paid and the cars owed reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    popup_parts::AnnounceCoins();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    OnExit();
    QvAdManager::Event("dio_gift");
}

void SuperAirPanel::FreeBtnClick() {
    if (Closing()) return;
    engine::Ref<SuperAirPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
                // The cars are granted before the panel is looked up. Their count and box type are
                // constants of the class, so the reward does not depend on the panel still
                // existing.
                economy::AddFreeCar(kCarCount, kCarBoxType);
                if (SuperAirPanel* panel = self.get()) panel->OnExit();
                QvAdManager::Event("ad_gift");
            },
            nullptr, true);
    }
}

void SuperAirPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

void SuperAirPanel::OnExit() {
    if (!pop_.Exit()) return;
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

}  // namespace game
