// The level-up and new-car pop-ups' rewards are the player's from the frame that stores the new
// level or car: a game that quits or is killed with them up shows them again at the next start
// and pays them once.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/Profiles.h"
#include "tests/support/StoredValue.h"

namespace {

using engine::Decimal;
using game::PanelType;
using game_test::GameWorld;

// Level 1 one experience point short of level 2 (400 coins, 14 diamonds and a slot), with two
// level-1 cars: their merge raises the level and makes a new highest car (level 2, 7 diamonds).
constexpr const char* kOneShort = "1-7-0-100-4";
constexpr int kLevel2Diamonds = 14;
constexpr int kLevel2Coins = 400;
constexpr int kCar2Diamonds = 7;
constexpr std::string_view kLevelUpKey = "PendingLevelUpReward";
constexpr std::string_view kNewCarKey = "PendingNewCar";

class OwedPopUps : public ::testing::Test {
  protected:
    void Prepare(const std::map<std::string, zorvan_test::StoredValue>& keys) {
        ASSERT_TRUE(zorvan_test::PrepareReturningPlayerWith(w.profileFolder(), [&](auto& store) {
            store.SetString("Zorvan_Coin", "1000");
            for (const auto& [key, value] : keys)
                zorvan_test::Put(store, key, value);
        }));
    }
    void Begin() {
        ASSERT_TRUE(w.Start(options));
        w.Run(0.3);
        profile = game::GameData::Instance();
    }
    template <class T>
    static T& Panel(PanelType type) {
        return *game::UIManager::Instance().GetPanel<T>(type);
    }
    static game::LevelUpPanel& LevelUp() {
        return Panel<game::LevelUpPanel>(PanelType::LevelUpPanel);
    }
    static game::NewCarPanel& NewCar() { return Panel<game::NewCarPanel>(PanelType::NewCarPanel); }
    static bool Up(PanelType type) {
        game::UIManager& panels = game::UIManager::Instance();
        return panels.IsGetPanel(type) && panels.GetPanel(type)->gameObject().activeSelf();
    }
    // What a kill at this moment would leave.
    std::string OnDisk(std::string_view key) {
        auto disk = engine::KeyValueStore::Open(w.profileFolder());
        return disk ? disk->GetString(std::string(key), "<none>") : "<no store>";
    }
    // The value under `key` on the disk as text, whatever its kind.
    std::string ValueOnDisk(std::string_view key) {
        auto disk = engine::KeyValueStore::Open(w.profileFolder());
        return disk ? disk->ValueText(key) : "<no store>";
    }
    Decimal DiamondsOnDisk() {
        return game::profile_text::ParseUserRecord(OnDisk("Zorvan_UserData")).diamonds;
    }
    void Merge() { ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(1), GameWorld::CellPath(0))); }

    GameWorld w;
    game::GameSceneOptions options;
    game::GameData* profile = nullptr;
};

// The back key with both pop-ups up: the next start shows them again with what they showed,
// pays each once, and a start after that shows nothing more.
TEST_F(OwedPopUps, TheBackKeyWithTheRewardsUpShowsThemAgainAndPaysThemOnce) {
    Prepare({{"Zorvan_UserData", kOneShort}, {"planeInfo", "1-1-0-0"}, {"maxCarLevel", 1}});
    int quits = 0;
    options.quit = [&] { ++quits; };
    Begin();
    Merge();
    w.Run(0.6);
    ASSERT_TRUE(Up(PanelType::LevelUpPanel));
    ASSERT_TRUE(Up(PanelType::NewCarPanel));
    w.PressKey(engine::KeyCode::Escape);
    w.Frame();
    ASSERT_EQ(quits, 1);
    w.Close();

    Begin();
    EXPECT_EQ(profile->currentUserLevel, 2);
    EXPECT_EQ(profile->diamondsNum, Decimal(100));
    ASSERT_TRUE(Up(PanelType::LevelUpPanel)) << "the level-up's reward is not offered again";
    ASSERT_TRUE(Up(PanelType::NewCarPanel)) << "the new car's reward is not offered again";
    EXPECT_EQ(LevelUp().levelTxt->text(), "2");
    EXPECT_EQ(LevelUp().coinNum, Decimal(kLevel2Coins));
    EXPECT_EQ(LevelUp().planerewardTxt->text(), "1");
    EXPECT_EQ(NewCar().CarNameTxt->text(), "Lv.2");
    const double coins = profile->coinNum;
    NewCar().RewardBtnClick();
    NewCar().RewardBtnClick();
    w.Run(0.5);
    LevelUp().RewardBtnClick();
    LevelUp().DoubleBtnClick();  // collected already: the ad pays nothing more
    w.Frame();
    const Decimal paid(100 + kLevel2Diamonds + kCar2Diamonds);
    EXPECT_EQ(profile->diamondsNum, paid);
    EXPECT_DOUBLE_EQ(profile->coinNum, coins + kLevel2Coins);
    EXPECT_EQ(DiamondsOnDisk(), paid);
    EXPECT_EQ(OnDisk(kLevelUpKey), "");
    EXPECT_EQ(OnDisk(kNewCarKey), "");
    w.Close();

    Begin();
    EXPECT_FALSE(Up(PanelType::LevelUpPanel));
    EXPECT_FALSE(Up(PanelType::NewCarPanel));
    EXPECT_EQ(profile->diamondsNum, paid);
}

// The merge's frame stores the new level and the new highest car with both rewards owed, before
// the merged car (and its pop-up) shows; the collect's frame pays and ends the debt together.
TEST_F(OwedPopUps, TheMergesFrameStoresTheRewardsOwedWithTheLevelAndTheCar) {
    Prepare({{"Zorvan_UserData", kOneShort}, {"planeInfo", "1-1-0-0"}, {"maxCarLevel", 1}});
    Begin();
    Merge();
    w.Frame();
    EXPECT_FALSE(Up(PanelType::NewCarPanel));
    EXPECT_EQ(game::profile_text::ParseUserRecord(OnDisk("Zorvan_UserData")).level, 2);
    EXPECT_EQ(engine::KeyValueStore::Open(w.profileFolder())->GetInt("maxCarLevel", 0), 2);
    EXPECT_EQ(OnDisk(kLevelUpKey), "400,14,1");
    EXPECT_EQ(OnDisk(kNewCarKey), "2");
    LevelUp().DoubleBtnClick();  // the desktop's ad pays at once
    w.Frame();
    EXPECT_EQ(DiamondsOnDisk(), Decimal(100 + 2 * kLevel2Diamonds));
    EXPECT_EQ(OnDisk(kLevelUpKey), "");
}

// From level 7 the pop-up's reward is an ad offer: it is offered again, the ad pays once and
// ends it; a plain close declines it for good.
TEST_F(OwedPopUps, ANewCarsAdOfferIsOfferedAgainAndPaidOnce) {
    Prepare({{"Zorvan_UserData", "5-0-0-0-6"},
             {"planeInfo", "7-0-0-0-0-0"},
             {"maxCarLevel", 7},
             {std::string(kNewCarKey), "7"}});
    Begin();
    ASSERT_TRUE(Up(PanelType::NewCarPanel));
    game::NewCarPanel& pop = NewCar();
    ASSERT_TRUE(pop.freeBtn->gameObject().activeSelf());
    const int offer = pop.diamondreward;
    ASSERT_GE(offer, 1);
    pop.FreeBtnClick();
    pop.FreeBtnClick();
    w.Frame();
    EXPECT_EQ(profile->diamondsNum, Decimal(2 * offer));
    EXPECT_EQ(OnDisk(kNewCarKey), "");
    w.Close();

    Prepare({{std::string(kNewCarKey), "7"}});
    Begin();
    ASSERT_TRUE(Up(PanelType::NewCarPanel));
    NewCar().RewardBtnClick();  // "确定": no ad, nothing paid
    w.Frame();
    EXPECT_EQ(OnDisk(kNewCarKey), "");
    EXPECT_EQ(profile->diamondsNum, Decimal(2 * offer));
}

// A record that cannot have been written (no such text, more than the level-ups up to the
// player's level pay, a car above the highest reached, a number where the level-up's fields
// belong, diamonds with a fraction) opens nothing and pays nothing; its value is kept aside.
TEST_F(OwedPopUps, ADamagedRecordOffersNothingAndIsKeptAside) {
    struct Case {
        std::string_view key;
        zorvan_test::StoredValue stored;
    };
    const Case cases[] = {
        {kLevelUpKey, "lots"},     {kLevelUpKey, "400,14"},     {kLevelUpKey, "400,-14,1"},
        {kLevelUpKey, "401,14,1"},  // level 2 pays 400 coins
        {kLevelUpKey, "0,0,13"},   {kLevelUpKey, "400,13.5,1"}, {kLevelUpKey, 400},
        {kLevelUpKey, 0.5f},       {kNewCarKey, "4"},  // the highest car is 3
        {kNewCarKey, "0"},         {kNewCarKey, "3x"},          {kNewCarKey, 4},
        {kNewCarKey, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + zorvan_test::Describe(c.stored));
        Prepare({{"Zorvan_UserData", "2-0-0-100-5"},
                 {"planeInfo", "3-0-0-0-0"},
                 {"maxCarLevel", 3},
                 {std::string(c.key), c.stored}});
        const std::string stored = ValueOnDisk(c.key);
        engine::LogCapture log;
        Begin();
        EXPECT_FALSE(Up(PanelType::LevelUpPanel));
        EXPECT_FALSE(Up(PanelType::NewCarPanel));
        EXPECT_EQ(profile->diamondsNum, Decimal(100));
        EXPECT_TRUE(log.Contains("is damaged"));
        w.Frame();
        EXPECT_EQ(OnDisk(c.key), "");
        EXPECT_EQ(OnDisk(std::string(c.key) + ".damaged"), stored);
        w.Close();
    }
}

// A car owed stored as a number is that car: its pop-up shows again and pays once.
TEST_F(OwedPopUps, ANewCarOwedAsANumberIsOfferedAgainAndPaidOnce) {
    Prepare({{"Zorvan_UserData", "5-0-0-0-6"},
             {"planeInfo", "7-0-0-0-0-0"},
             {"maxCarLevel", 7},
             {std::string(kNewCarKey), 7}});
    Begin();
    ASSERT_TRUE(Up(PanelType::NewCarPanel));
    EXPECT_EQ(NewCar().CarNameTxt->text(), "Lv.7");
    const int offer = NewCar().diamondreward;
    NewCar().FreeBtnClick();
    w.Frame();
    EXPECT_EQ(profile->diamondsNum, Decimal(2 * offer));
    EXPECT_EQ(DiamondsOnDisk(), Decimal(2 * offer));
    EXPECT_EQ(OnDisk(kNewCarKey), "");
    w.Close();
    Begin();
    EXPECT_FALSE(Up(PanelType::NewCarPanel));
    EXPECT_EQ(profile->diamondsNum, Decimal(2 * offer));
}

// A highest car that does not read is the highest of the grid: a merge up to a car below it
// opens no new-car pop-up and pays nothing.
TEST_F(OwedPopUps, AHighestCarThatDoesNotReadIsNeverBelowTheGrid) {
    for (const zorvan_test::StoredValue& stored : {zorvan_test::StoredValue(0), {-1}, {"x"}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        Prepare({{"Zorvan_UserData", "5-0-0-100-6"},
                 {"planeInfo", "8-8-10-0-0-0"},
                 {"maxCarLevel", stored}});
        const std::string before = ValueOnDisk("maxCarLevel");
        Begin();
        EXPECT_EQ(profile->maxCarLevel, 10);
        Merge();  // two cars 8 make a car 9, too close to the car 10 to crit
        w.Run(0.6);
        profile->SaveData();
        w.Frame();
        EXPECT_EQ(OnDisk("planeInfo"), "9-0-10-0-0-0");
        EXPECT_EQ(ValueOnDisk("maxCarLevel"), "10");
        EXPECT_FALSE(Up(PanelType::NewCarPanel));
        EXPECT_EQ(profile->diamondsNum, Decimal(100));
        EXPECT_EQ(OnDisk(kNewCarKey), "<none>");
        EXPECT_EQ(OnDisk("maxCarLevel.damaged"), before);
        w.Close();
    }
}

}  // namespace
