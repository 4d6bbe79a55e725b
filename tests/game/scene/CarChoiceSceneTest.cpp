#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/carchoice/SelectCarPanel.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/car/CarController.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/StoredValue.h"

namespace {

using game::PanelType;

// The race car's choice and the try-car offers in the real game scene: level races are ended
// by their result panel as a finish or a crash would.
class CarChoice : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(w.Start());
        w.Frame();
    }
    void TearDown() override { engine::Time::setTimeScale(1); }

    template <class T>
    T& Panel(PanelType type) {
        return *game::UIManager::Instance().GetPanel<T>(type);
    }
    game::GameController& Hub() { return *game::GameController::Instance(); }
    game::GameData& Profile() { return *game::GameData::Instance(); }
    game::ResultPanel& Result() { return Panel<game::ResultPanel>(PanelType::ResultPanel); }
    int RaceCar() { return Hub().gameCarParent->GetComponent<game::CarController>()->carItem.ID; }
    bool Shown(PanelType type) {
        return game::UIManager::Instance().IsGetPanel(type) &&
               game::UIManager::Instance().GetPanel(type)->gameObject().activeSelf();
    }
    // A level race started from the main screen and lost (or won and collected).
    void Lose() {
        w.Main().StartGame();
        Result().ChallengeFail();
        Result().MainBtnClick();
        w.Run(0.5);
    }
    void Win() {
        w.Main().StartGame();
        Result().ChallengeSuccess();
        Result().RewardBtnClick();
        w.Run(0.5);
    }

    game_test::GameWorld w;
};

// The offer opens after the third level race lost in a row, and again after each further loss
// while declined; a win in between starts the count again.
TEST_F(CarChoice, TheOfferAfterThreeLostRaces) {
    Lose();
    Lose();
    Win();
    Lose();
    Lose();
    EXPECT_FALSE(Shown(PanelType::TryCarPanel));
    EXPECT_EQ(Hub().normalFailTimes, 2);
    Lose();
    ASSERT_TRUE(Shown(PanelType::TryCarPanel));
    auto& offer = Panel<game::TryCarPanel>(PanelType::TryCarPanel);
    EXPECT_EQ(offer.tryCar.ID, 16);  // highest car 1
    EXPECT_EQ(Hub().normalTryCarItem.ID, 16);
    EXPECT_EQ(offer.tipTxt->text(), "操控+" + offer.tryCar.desccontrol);

    offer.OnExit();  // declined
    w.Run(0.5);
    EXPECT_FALSE(Shown(PanelType::TryCarPanel));
    Lose();
    EXPECT_TRUE(Shown(PanelType::TryCarPanel));
    EXPECT_EQ(Hub().normalFailTimes, 4);

    // The offered car is capped at level 50.
    Profile().maxCarLevel = 40;
    offer.TriggerTryCar();
    EXPECT_EQ(offer.tryCar.ID, 50);
}

// Taken for 5 diamonds: four level races with the try car, during which losses do not count;
// then the chosen car races again. Fewer than 5 diamonds buy nothing.
TEST_F(CarChoice, FourTriesForDiamonds) {
    for (int i = 0; i < 3; ++i)
        Lose();
    auto& offer = Panel<game::TryCarPanel>(PanelType::TryCarPanel);
    ASSERT_TRUE(Shown(PanelType::TryCarPanel));
    Profile().diamondsNum = engine::Decimal(4);
    offer.BuyBtnClick();
    EXPECT_EQ(Hub().normalTryTimes, 0);
    EXPECT_EQ(Profile().diamondsNum, engine::Decimal(4));
    Profile().diamondsNum = engine::Decimal(5);
    offer.BuyBtnClick();
    EXPECT_EQ(Profile().diamondsNum, engine::Decimal(0));
    EXPECT_EQ(Hub().normalTryTimes, 4);
    EXPECT_EQ(Hub().normalFailTimes, 0);
    EXPECT_EQ(w.TextOf("Bottom/StartBtn/Try/TryTxt"), "试用中\n<size=25>剩余次数4</size>");
    w.Run(0.5);
    EXPECT_FALSE(Shown(PanelType::TryCarPanel));

    const int chosen = Hub().currentCarId;
    for (int race = 0; race < 4; ++race) {
        w.Main().StartGame();
        EXPECT_EQ(RaceCar(), 16) << race;
        EXPECT_EQ(Hub().currentCarId, chosen);
        Result().ChallengeFail();
        Result().MainBtnClick();
        w.Run(0.5);
        EXPECT_EQ(Hub().normalFailTimes, 0) << race;
    }
    EXPECT_EQ(Hub().normalTryTimes, 0);
    EXPECT_TRUE(w.ActiveSelf("Bottom/StartBtn/Normal"));
    w.Main().StartGame();
    EXPECT_EQ(RaceCar(), chosen);
}

// The paid offer pauses the game while open; bought, it gives ten level races with the car ten
// levels above the highest, used up race by race. Bought during a level race, that race does
// not take one of them.
TEST_F(CarChoice, TenPaidTriesUsedRaceByRace) {
    Profile().maxCarLevel = 5;
    game::UIManager::Instance().GetPanel(PanelType::PayTryCarPanel)->OnEnter();
    ASSERT_TRUE(Shown(PanelType::PayTryCarPanel));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto& paid = Panel<game::PayTryCarPanel>(PanelType::PayTryCarPanel);
    paid.PayForTryCar();  // a test purchase, granted at once
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(paid.tryCar.ID, 15);
    EXPECT_EQ(Hub().normalTryTimes, 10);
    EXPECT_EQ(Hub().normalTryCarItem.ID, 15);
    EXPECT_NE(w.store().GetString("PayTryCarTenTimes", ""), "");
    EXPECT_EQ(w.Main().startTryImg->sprite(),
              engine::SpriteLibrary::Load(Hub().normalTryCarItem.SpritePath));
    w.Run(0.5);
    EXPECT_FALSE(Shown(PanelType::PayTryCarPanel));

    for (int race = 10; race > 0; --race) {
        EXPECT_EQ(w.TextOf("Bottom/StartBtn/Try/TryTxt"),
                  "试用中\n<size=25>剩余次数" + std::to_string(race) + "</size>");
        w.Main().StartGame();
        EXPECT_EQ(RaceCar(), 15) << race;
        if (race % 2) {
            Result().ChallengeSuccess();
            Result().RewardBtnClick();
        } else {
            Result().ChallengeFail();
            Result().MainBtnClick();
        }
        w.Run(0.5);
    }
    EXPECT_EQ(Hub().normalTryTimes, 0);
    w.Main().StartGame();
    EXPECT_NE(RaceCar(), 15);

    // Bought in the middle of a level race (after a revive): eleven, so ten are left after it.
    game::UIManager::Instance().GetPanel(PanelType::PayTryCarPanel)->OnEnter();
    paid.PayForTryCar();
    EXPECT_EQ(Hub().normalTryTimes, 11);
    Result().ChallengeFail();
    EXPECT_EQ(Hub().normalTryTimes, 10);
}

// The paid offer pictures the car its purchase gives, ten levels above the highest reached as
// it is at each opening, capped at 50.
TEST_F(CarChoice, ThePaidOfferPicturesTheCarItGives) {
    auto& paid = Panel<game::PayTryCarPanel>(PanelType::PayTryCarPanel);
    auto shown = [&paid]() -> std::string {
        const engine::Transform* img = paid.gameObject().transform().Find("Body/Img");
        const engine::Image* picture =
            img ? img->gameObject().GetComponent<engine::Image>() : nullptr;
        return picture && picture->sprite() ? picture->sprite()->name : "";
    };
    for (const auto& [highest, car] : {std::pair{6, 16}, std::pair{45, 50}, std::pair{1, 11}}) {
        Profile().maxCarLevel = highest;
        paid.OnEnter();
        EXPECT_EQ(shown(), "Car/" + std::to_string(car)) << "highest " << highest;
        paid.OnExit();
        w.Run(0.5);
    }
    Profile().maxCarLevel = 6;
    paid.OnEnter();
    paid.PayForTryCar();
    EXPECT_EQ(paid.tryCar.ID, 16);
    EXPECT_EQ(shown(), paid.tryCar.SpritePath);
}

// The paid races not yet used outlive the run: stored with the purchase, counted down by the
// level races, given back at the next start, and gone once used up.
TEST_F(CarChoice, PaidTriesLeftComeBackAfterARestart) {
    Profile().maxCarLevel = 5;
    auto buy = [this] {
        game::UIManager::Instance().GetPanel(PanelType::PayTryCarPanel)->OnEnter();
        Panel<game::PayTryCarPanel>(PanelType::PayTryCarPanel).PayForTryCar();
    };
    buy();
    w.Frame();  // the frame's commit
    EXPECT_EQ(w.store().GetInt("PayTryCarRaces", 0), 10);
    EXPECT_EQ(w.store().GetInt("PayTryCarLevel", 0), 15);
    w.Run(0.5);
    Lose();
    Win();
    Lose();
    EXPECT_EQ(Hub().normalTryTimes, 7);
    EXPECT_EQ(w.store().GetInt("PayTryCarRaces", 0), 7);

    w.Close();
    ASSERT_TRUE(w.Start());
    w.Frame();
    EXPECT_EQ(Hub().normalTryTimes, 7);
    EXPECT_EQ(Hub().normalTryCarItem.ID, 15);
    EXPECT_EQ(w.TextOf("Bottom/StartBtn/Try/TryTxt"), "试用中\n<size=25>剩余次数7</size>");
    for (int race = 0; race < 7; ++race) {
        w.Main().StartGame();
        EXPECT_EQ(RaceCar(), 15) << race;
        Result().ChallengeFail();
        Result().MainBtnClick();
        w.Run(0.5);
    }
    EXPECT_EQ(Hub().normalTryTimes, 0);
    EXPECT_FALSE(w.store().HasKey("PayTryCarRaces"));

    // Bought during a level race: that race takes one of the hub's eleven, none of the ten kept.
    w.Main().StartGame();
    buy();
    EXPECT_EQ(Hub().normalTryTimes, 11);
    Result().ChallengeFail();
    EXPECT_EQ(Hub().normalTryTimes, 10);
    EXPECT_EQ(w.store().GetInt("PayTryCarRaces", 0), 10);
    w.Close();
    ASSERT_TRUE(w.Start());
    w.Frame();
    EXPECT_EQ(Hub().normalTryTimes, 10);
}

// A damaged record of paid races: a count that does not read as 0 to 10 races is kept aside
// and cleared (a real reads by its text); a car level without a row is taken as the car the
// purchase gives, ten levels above the highest.
TEST_F(CarChoice, ADamagedPaidTryRecordIsLoggedAndMended) {
    struct Case {
        zorvan_test::StoredValue races;
        int level;
        int tries, car;
    };
    for (const Case& c :
         {Case{99, 15, 0, 0}, Case{-1, 15, 0, 0}, Case{INT_MAX, 15, 0, 0}, Case{"-5", 15, 0, 0},
          Case{"x", 15, 0, 0}, Case{3.0f, 15, 3, 15}, Case{3, 0, 3, 16}, Case{4, 12, 4, 12}}) {
        SCOPED_TRACE(zorvan_test::Describe(c.races) + " races of car " + std::to_string(c.level));
        w.Close();
        ASSERT_TRUE(w.Start());
        Profile().maxCarLevel = 6;
        w.store().DeleteKey("PayTryCarRaces.damaged");
        zorvan_test::Put(w.store(), "PayTryCarRaces", c.races);
        const std::string stored = w.store().ValueText("PayTryCarRaces");
        w.store().SetInt("PayTryCarLevel", c.level);
        w.Close();
        engine::LogCapture log;
        ASSERT_TRUE(w.Start());
        w.Frame();
        EXPECT_EQ(Hub().normalTryTimes, c.tries);
        if (c.car) {
            EXPECT_EQ(Hub().normalTryCarItem.ID, c.car);
        }
        EXPECT_EQ(log.Contains("PayTryCar"), c.tries == 0 || c.car != c.level);
        EXPECT_EQ(w.store().HasKey("PayTryCarRaces"), c.tries > 0);
        EXPECT_EQ(w.store().GetString("PayTryCarRaces.damaged", "<none>"),
                  c.tries == 0 ? stored : "<none>");
    }
}

// The picker opens on the race car, snaps the released strip to the nearest car, and makes a
// reached car the race car; cars above the highest are shown but cannot be chosen.
TEST_F(CarChoice, PickerSnapAndChoice) {
    Profile().maxCarLevel = 6;
    ASSERT_TRUE(w.Click("RightSide/SelectCarBtn"));
    w.Run(0.5);
    auto& picker = Panel<game::SelectCarPanel>(PanelType::SelectCarPanel);
    ASSERT_TRUE(picker.gameObject().activeSelf());
    ASSERT_EQ(picker.itemList.size(), 50u);
    engine::RectTransform& strip = *picker.content;
    EXPECT_EQ(picker.currentCarIndex, Hub().currentCarId - 1);
    EXPECT_TRUE(picker.itemList[5]->isLock);  // level 6 reached
    EXPECT_FALSE(picker.itemList[6]->isLock);

    strip.setAnchoredX(-1415);  // d = 2.5
    picker.Snap();
    EXPECT_EQ(picker.currentCarIndex, 3);
    EXPECT_FLOAT_EQ(picker.itemList[3]->transform().localScale().x, 1.5f);
    w.Run(0.3);
    EXPECT_FLOAT_EQ(strip.anchoredPosition().x, -1590);
    EXPECT_EQ(picker.carLeveTxt->text(), "Lv.4");
    EXPECT_TRUE(picker.selectBtn->interactable());
    picker.SelectBtnClick();
    EXPECT_EQ(Hub().currentCarId, 4);
    EXPECT_EQ(RaceCar(), 4);
    picker.Snap();
    EXPECT_TRUE(picker.currentUsedTxt->gameObject().activeSelf());
    EXPECT_FALSE(picker.selectBtn->interactable());

    strip.setAnchoredX(100);
    picker.Snap();
    EXPECT_EQ(picker.currentCarIndex, 0);
    EXPECT_FLOAT_EQ(picker.itemList[3]->transform().localScale().x, 1);
    w.Run(0.3);
    EXPECT_FLOAT_EQ(strip.anchoredPosition().x, 100);

    strip.setAnchoredX(-100000);
    picker.Snap();
    EXPECT_EQ(picker.currentCarIndex, 49);
    EXPECT_TRUE(picker.conditionTxt->gameObject().activeSelf());
    EXPECT_FALSE(picker.selectBtn->interactable());
    picker.SelectBtnClick();
    EXPECT_EQ(Hub().currentCarId, 4);

    // A new highest car unlocks its entry; with a try car active the picker still opens on
    // the chosen car.
    Profile().maxCarLevel = 7;
    game::SelectCarPanel::ShowNewHighestCar(game::SlotManager::Instance()->GetCarItemById(7));
    EXPECT_TRUE(picker.itemList[6]->isLock);
    EXPECT_EQ(Hub().currentCarId, 7);
    strip.setAnchoredX(-1590);
    picker.Snap();
    picker.SelectBtnClick();
    ASSERT_EQ(Hub().currentCarId, 4);
    Hub().normalTryTimes = 4;
    Hub().normalTryCarItem = game::SlotManager::Instance()->GetCarItemById(22);
    picker.OnExit();
    w.Run(0.5);
    picker.OnEnter();
    EXPECT_EQ(picker.currentCarIndex, 3);
}

}  // namespace
