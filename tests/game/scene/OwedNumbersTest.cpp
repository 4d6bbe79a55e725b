// An owed record stored as a number reads where the record holds one number: offline coins owed
// as a real are offered again, a lottery prize owed as an integer is paid; each once.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Decimal.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/Profiles.h"
#include "tests/support/StoredValue.h"

namespace {

using engine::PlayerPrefs;

class OwedNumbers : public ::testing::Test {
  protected:
    void Begin(std::string_view key, const zorvan_test::StoredValue& owed) {
        ASSERT_TRUE(zorvan_test::PrepareReturningPlayerWith(w.profileFolder(), [&](auto& store) {
            store.SetString("Zorvan_Coin", "1000");
            store.SetString("Zorvan_UserData", "5-0-0-0-4");
            store.SetString("planeInfo", "5-5-0-0");
            store.SetInt("maxCarLevel", 5);
            zorvan_test::Put(store, key, owed);
        }));
        Start();
    }
    void Restart() {
        w.Close();
        Start();
    }
    void Start() {
        ASSERT_TRUE(w.Start());
        w.Run(1.5);  // past the offline check
        profile = game::GameData::Instance();
    }
    static game::OfflineRewardPanel* Offer() {
        game::UIManager& panels = game::UIManager::Instance();
        if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return nullptr;
        auto* panel =
            panels.GetPanel<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
        return panel->gameObject().activeSelf() ? panel : nullptr;
    }

    game_test::GameWorld w;
    game::GameData* profile = nullptr;
};

TEST_F(OwedNumbers, OfflineCoinsOwedAsARealAreOfferedAgainAndCollectedOnce) {
    Begin("OfflineRewardOwed", 12.5f);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_DOUBLE_EQ(Offer()->reward, 12.5);
    const double coins = profile->coinNum;
    Offer()->RewardBtnClick();
    w.Frame();
    // The grid's income of the frame comes with it.
    const double income = game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble();
    EXPECT_NEAR(profile->coinNum, coins + 12.5, income);
    EXPECT_EQ(PlayerPrefs::GetString("OfflineRewardOwed", "?"), "");
    Restart();
    EXPECT_EQ(Offer(), nullptr);
}

TEST_F(OwedNumbers, ALotteryPrizeOwedAsAnIntegerIsPaidOnce) {
    Begin("LotteryOwed", 4);  // the 20 diamonds
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(20));
    EXPECT_EQ(PlayerPrefs::GetString("LotteryOwed", "?"), "");
    Restart();
    EXPECT_EQ(profile->diamondsNum, engine::Decimal(20));
}

}  // namespace
