/*
 * Holds the steps of showing, owing, saving and selling a diamond reward that do not depend on
 * which race was run. The panels pass in their buttons, the hub and callbacks, and nothing is kept
 * here between calls. State goes to the profile: the debt is recorded when a win is shown, and a
 * purchase is saved once its callback has paid.
 */
#include "game/racing/results/ResultReward.h"

#include <utility>

#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupKit.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/RuxEventType.h"
#include "game/platform/sdk/RuxIap.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultOwed.h"

namespace game::result_reward {
namespace {

constexpr int kFlyCount = 100;

void Bind(engine::Button* button, std::function<void()> handler) {
    if (button) button->onClick().AddListener(std::move(handler));
}

}  // namespace

void BindButtons(engine::Button* main, engine::Button* collect, engine::Button* ad,
                 std::function<void()> onMain, std::function<void()> onCollect,
                 std::function<void()> onAd) {
    Bind(main, std::move(onMain));
    Bind(collect, std::move(onCollect));
    Bind(ad, std::move(onAd));
}

void ShowCollectAndAd(engine::Button* collect, engine::Button* ad, GameController* hub) {
    if (collect) collect->gameObject().SetActive(true);
    // Without an ad button the collect button is left where the template put it.
    if (!ad) return;
    if (hub) {
        hub->AdObjActive(ad->gameObject());
    } else {
        ad->gameObject().SetActive(false);
    }
    // Comes last, since the ad object's visibility has to be settled before the collect button is
    // placed by it.
    if (collect) popup_kit::PlaceMainButton(*collect, &ad->gameObject());
}

void FlyDiamonds(const engine::Button* from) {
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kFlyCount,
                               from ? from->transform().position() : engine::Vector3(0), 0);
}

void SaveAfterTutorial(const GameController* hub) {
    if (GameData* profile = GameData::Instance(); profile && hub && hub->isGuide == 1)
        profile->SaveData();
}

void OweAfterTutorial(const GameController* hub, int diamonds) {
    GameData* profile = GameData::Instance();
    // A null hub counts as a tutorial not yet done, so nothing is stored.
    if (!profile || !hub || hub->isGuide != 1) return;
    result_owed::Owed owed;
    owed.diamonds = engine::Decimal(diamonds);
    result_owed::Store(owed);
    // The caller has already advanced the level in the profile, so this one save covers the
    // advance and the debt.
    profile->SaveData();
}

void BuyFiveTimes(const std::string& event, std::function<bool()> pay,
                  std::function<void()> leave) {
    RuxIap::Param request;
    request.product.name = "五倍领取";
    request.product.description = "五倍领取";
    request.product.price = 1;
    // The handlers own copies of the event name and the moved callbacks, because they may run
    // after this function has returned and its arguments are gone.
    request.cbi().Add(Rux::DevKit::EventType::发放奖励,
                      [event, pay = std::move(pay), leave = std::move(leave)] {
                          // A refused payment ends here, with no save, no leaving and no success
                          // event. Otherwise the save precedes `leave`, so the diamonds are stored
                          // before the panel goes.
                          if (!pay()) return;
                          if (GameData* profile = GameData::Instance()) profile->SaveData();
                          leave();
                          QvAdManager::Event(event, "success", "购买成功");
                      });
    request.cbi().Add(Rux::DevKit::EventType::不发奖励,
                      [event] { QvAdManager::Event(event, "fail", "购买失败"); });
    RuxIap::Purchase(request);
}

}  // namespace game::result_reward
