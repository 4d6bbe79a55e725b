#include "game/economy/daily/AirBagPanel.h"

#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/EconomyLinks.h"
#include "game/economy/services/GiftLinks.h"
#include "game/economy/services/Seams.h"

namespace game {
namespace {

MainPanel* Main() {
    return dynamic_cast<MainPanel*>(UIManager::Instance().GetPanel(PanelType::MainPanel));
}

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

void AirBagPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    BindThree(*this);
}

void AirBagPanel::OnEnable() {
    const int draw = randomInt ? randomInt(0, 2) : engine::Random::Shared().Range(0, 2);
    lotteryGift = draw == 0 ? LotteryGift::CarX4 : LotteryGift::SpeedUpX5;
    if (engine::GameObject* car = CarX4.get()) car->SetActive(draw == 0);
    if (engine::GameObject* boost = SpeedUpX5.get()) boost->SetActive(draw != 0);
}

void AirBagPanel::OnEnter() {
    Bind();
    links::PlayUiSound("level_up");
    pop_.Enter();
    if (engine::Button* ad = freeBtn.get()) economy::AdObjActive(ad->gameObject());
    if (engine::Button* buy = rewardBtn.get())
        popup_kit::PlaceMainButton(*buy, freeBtn ? &freeBtn->gameObject() : nullptr);
    links::ShowBanner();
}

void AirBagPanel::Take() {
    links::PlayUiSound("GetAward");
    if (lotteryGift == LotteryGift::SpeedUpX5) {
        economy::GrantX5Boost();
    } else {
        economy::AddFreeCar(kCarCount, kCarBoxType);
    }
    if (MainPanel* main = Main()) main->lotteryGift = static_cast<int>(lotteryGift);
}

void AirBagPanel::RewardBtnClick() {
    if (Closing()) return;
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    popup_parts::AnnounceCoins();
    Take();
    // The diamonds paid and the prize reach the store in the same frame.
    links::SaveProfile();
    OnExit();
    links::Event("diaairz");
    links::Event("allairz");
}

void AirBagPanel::FreeBtnClick() {
    if (Closing()) return;
    engine::Ref<AirBagPanel> self(this);
    links::ShowIncent([self] {
        AirBagPanel* panel = self.get();
        if (!panel) return;
        panel->Take();
        panel->OnExit();
        links::Event("allairz");
        links::Event("advairz");
    });
}

void AirBagPanel::CloseBtnClick() {
    links::PlayUiSound("umenucl01");
    OnExit();
}

void AirBagPanel::OnExit() {
    if (!pop_.Exit([] {
            if (MainPanel* main = Main()) main->CheckShowAwardRoot();
        }))
        return;
    links::CloseBanner();
}

void SuperAirPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    BindThree(*this);
}

void SuperAirPanel::OnEnter() {
    Bind();
    links::PlayUiSound("level_up");
    pop_.Enter();
    // One offer only: the ad where ads are offered, the diamonds elsewhere.
    bool noAd = true;
    if (engine::Button* ad = freeBtn.get()) noAd = economy::AdObjActive(ad->gameObject());
    if (engine::Button* buy = rewardBtn.get()) {
        buy->gameObject().SetActive(noAd);
        popup_kit::PlaceMainButton(*buy, nullptr);
    }
    if (engine::Button* ad = freeBtn.get()) popup_kit::PlaceMainButton(*ad, nullptr);
    links::ShowBanner();
}

void SuperAirPanel::RewardBtnClick() {
    if (Closing()) return;
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    economy::AddFreeCar(kCarCount, kCarBoxType);
    // The diamonds paid and the cars owed reach the store in the same frame.
    links::SaveProfile();
    popup_parts::AnnounceCoins();
    links::PlayUiSound("GetAward");
    OnExit();
    links::Event("dio_gift");
}

void SuperAirPanel::FreeBtnClick() {
    if (Closing()) return;
    engine::Ref<SuperAirPanel> self(this);
    links::ShowIncent([self] {
        links::PlayUiSound("GetAward");
        economy::AddFreeCar(kCarCount, kCarBoxType);
        if (SuperAirPanel* panel = self.get()) panel->OnExit();
        links::Event("ad_gift");
    });
}

void SuperAirPanel::CloseBtnClick() {
    links::PlayUiSound("umenucl01");
    OnExit();
}

void SuperAirPanel::OnExit() {
    if (pop_.Exit()) links::CloseBanner();
}

}  // namespace game
