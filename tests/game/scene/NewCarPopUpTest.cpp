#include <gtest/gtest.h>

#include "engine/base/Decimal.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "tests/game/scene/racing/SdkGameWorld.h"

namespace {

using engine::Decimal;
using game::LevelUpPanel;
using game::NewCarPanel;

// The new-car pop-up on the phone, where an ad answers some time after it is asked for.
class NewCarPopUp : public game_test::SdkGameWorld {};

// A second tap on the ad offer before the first ad has answered asks for a second ad: the two
// answers, the later one after the pop-up is gone, pay the offer once.
TEST_F(NewCarPopUp, AdsAskedTwiceForOneOfferPayItOnce) {
    auto& pop = *game::UIManager::Instance().GetPanel<NewCarPanel>(game::PanelType::NewCarPanel);
    pop.OnEnter();
    pop.SetNewCar(game::SlotManager::Instance()->GetCarItemById(NewCarPanel::kAdOfferLevel));
    world.Run(0.3);
    ASSERT_TRUE(pop.freeBtn->gameObject().activeSelf());
    const int offer = pop.diamondreward;
    ASSERT_GE(offer, 1);
    game::GameData& profile = *game::GameData::Instance();
    const Decimal before = profile.diamondsNum;
    pop.freeBtn->Press();
    pop.freeBtn->Press();
    const size_t asked = sdk.CallsTo("rux.ADS.ExApi", "ShowReward").size();
    for (size_t call = 0; call < asked; ++call) {
        AnswerAd("Reward", call);
        AnswerAd("Close", call);
        world.Run(0.3);
    }
    EXPECT_FALSE(pop.gameObject().activeSelf());
    EXPECT_EQ(profile.diamondsNum, before + Decimal(2 * offer));
}

// Each opening and filling of a pop-up binds its buttons again; a tap must still ask for one ad,
// not one for every time the pop-up was filled.
TEST_F(NewCarPopUp, OneTapOnAnAdOfferAsksForOneAd) {
    auto& ui = game::UIManager::Instance();
    auto& car = *ui.GetPanel<NewCarPanel>(game::PanelType::NewCarPanel);
    const game::CarItem& seventh =
        game::SlotManager::Instance()->GetCarItemById(NewCarPanel::kAdOfferLevel);
    for (int fill = 0; fill < 3; ++fill) {
        car.OnEnter();
        car.SetNewCar(seventh);
    }
    world.Run(0.3);
    car.freeBtn->Press();
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "ShowReward").size(), 1u) << "the new car's offer";

    auto& level = *ui.GetPanel<LevelUpPanel>(game::PanelType::LevelUpPanel);
    for (int fill = 0; fill < 3; ++fill) {
        level.OnEnter();
        level.GetReward(1, Decimal(100), 5);
    }
    world.Run(0.3);
    ASSERT_TRUE(level.doubleBtn->gameObject().activeSelf());
    level.doubleBtn->Press();
    EXPECT_EQ(sdk.CallsTo("rux.ADS.ExApi", "ShowReward").size(), 2u) << "the level-up's double";
}

}  // namespace
