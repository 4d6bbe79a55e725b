// What a race result owes is stored as owed in the frame it shows, with the level advance it
// makes, so that a game gone with the result on screen pays it once at the next start; taking
// the reward ends the debt in the frame that pays it. An endless run owes its ticket back until
// its result shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::Decimal;
using engine::PlayerPrefs;
using game::PanelType;
namespace keys = game::profile_keys;

enum class Mode { Level, Ai, Endless };

const char* Name(Mode m) {
    return m == Mode::Level ? "level race" : m == Mode::Ai ? "AI race" : "endless run";
}

class ResultOwed : public testing::Test {
  protected:
    void SetUp() override { StartGame(); }

    void StartGame() {
        ASSERT_TRUE(world.Start());
        world.Frame();
    }
    // The game goes away and comes back on what it stored.
    void Restart() {
        world.Close();
        StartGame();
    }
    game::GameData& Profile() { return *game::GameData::Instance(); }
    game::GameController& Hub() { return *game::GameController::Instance(); }
    template <class Panel>
    Panel& Get(PanelType type) {
        return *game::UIManager::Instance().GetPanel<Panel>(type);
    }
    std::string StoredOwed() { return PlayerPrefs::GetString(game::result_owed::kKey, ""); }
    Decimal StoredDiamonds() {
        return game::profile_text::ParseUserRecord(PlayerPrefs::GetString(keys::kUserData))
            .diamonds;
    }
    double StoredCoins() {
        return game::profile_text::ParseCoin(PlayerPrefs::GetString(keys::kCoin)).value_or(-1);
    }

    // Shows the mode's win (the endless run's end with 3 diamonds and 400 coins picked up) and
    // answers the diamonds and coins it owes.
    std::pair<int, int> ShowResult(Mode mode) {
        switch (mode) {
            case Mode::Level:
                Hub().GameSuccess();
                return {Get<game::ResultPanel>(PanelType::ResultPanel).rewardDiamondNum, 0};
            case Mode::Ai:
                Hub().MultiplayerSuccess(1);
                return {Get<game::MultiResultPanel>(PanelType::MultiResultPanel).rewardDiamondNum,
                        0};
            case Mode::Endless:
                game::EndLessMapCreater::Instance()->getDiamond = Decimal(3);
                game::EndLessMapCreater::Instance()->getCoin = Decimal(400);
                // Over the road that such pickups take.
                Get<game::GamePanel>(PanelType::GamePanel).roadLength = 2500;
                Hub().ChallengeGameOver();
                return {3, 400};
        }
        return {0, 0};
    }
    void Collect(Mode mode) {
        switch (mode) {
            case Mode::Level:
                Get<game::ResultPanel>(PanelType::ResultPanel).RewardBtnClick();
                break;
            case Mode::Ai:
                Get<game::MultiResultPanel>(PanelType::MultiResultPanel).RewardBtnClick();
                break;
            case Mode::Endless:
                Get<game::ClgResultPanel>(PanelType::ClgResultPanel).RewardBtnClick();
                break;
        }
    }

    game_test::GameWorld world;
};

TEST_F(ResultOwed, AResultLeftOnScreenIsPaidOnceAtTheNextStart) {
    for (Mode mode : {Mode::Level, Mode::Ai, Mode::Endless}) {
        SCOPED_TRACE(Name(mode));
        Profile().currentLevelID = 40;
        const Decimal diamonds = Profile().diamondsNum;
        const auto [owedDiamonds, owedCoins] = ShowResult(mode);
        ASSERT_GT(owedDiamonds, 0);
        // Stored in the step that shows it, beside the level it advanced to.
        EXPECT_EQ(StoredOwed(), std::to_string(owedDiamonds) + "," + std::to_string(owedCoins));
        EXPECT_EQ(PlayerPrefs::GetInt(keys::kLevelId, 0), Profile().currentLevelID);
        EXPECT_EQ(Profile().diamondsNum, diamonds);
        world.Frame();

        Restart();
        const double coins = Profile().coinNum;
        EXPECT_EQ(Profile().diamondsNum, diamonds + Decimal(owedDiamonds));
        EXPECT_EQ(StoredDiamonds(), Profile().diamondsNum);
        EXPECT_EQ(StoredOwed(), "");
        // Paid once: the next start finds nothing more.
        Restart();
        EXPECT_EQ(Profile().diamondsNum, diamonds + Decimal(owedDiamonds));
        EXPECT_NEAR(Profile().coinNum, coins, 100) << "only the grid's own income";
    }
}

TEST_F(ResultOwed, TakingTheRewardEndsTheDebtInTheSameStep) {
    for (Mode mode : {Mode::Level, Mode::Ai, Mode::Endless}) {
        SCOPED_TRACE(Name(mode));
        Profile().currentLevelID = 40;
        const Decimal diamonds = Profile().diamondsNum;
        const int owedDiamonds = ShowResult(mode).first;
        Collect(mode);
        EXPECT_EQ(Profile().diamondsNum, diamonds + Decimal(owedDiamonds));
        EXPECT_EQ(StoredDiamonds(), Profile().diamondsNum);
        EXPECT_DOUBLE_EQ(StoredCoins(), Profile().coinNum);
        EXPECT_EQ(StoredOwed(), "");
        world.Frame();
        Restart();
        EXPECT_EQ(Profile().diamondsNum, diamonds + Decimal(owedDiamonds));
    }
}

// A run's ticket is spent at its start and owed back until the run has its result: a game gone
// during the run gets it back; once the result showed, the ticket stays spent and the result is
// what is owed.
TEST_F(ResultOwed, AnEndlessRunOwesItsTicketUntilItsResult) {
    Profile().currentLevelID = 40;
    world.Main().UpdateChallenge();  // today's tries given: a restart today gives none
    Profile().challengTimes = 2;
    world.Main().InfiniteStartGame();
    ASSERT_EQ(Hub().gameModel, game::GameModel::Infinite);
    EXPECT_EQ(Profile().challengTimes, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kChallengTimes, 0), 1);
    EXPECT_EQ(StoredOwed(), game::result_owed::kTicket);
    world.Run(0.5);

    Restart();
    EXPECT_EQ(Profile().challengTimes, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::kChallengTimes, 0), 2);
    EXPECT_EQ(StoredOwed(), "");

    world.Main().InfiniteStartGame();
    ShowResult(Mode::Endless);
    EXPECT_EQ(StoredOwed(), "3,400");
    Restart();
    EXPECT_EQ(Profile().challengTimes, 1);

    // A ticket comes back only up to a day's tries.
    game::result_owed::Store({true, {}, {}});
    Profile().challengTimes = game::GameData::kDailyChallengTimes;
    Profile().SaveData();
    Restart();
    EXPECT_EQ(Profile().challengTimes, game::GameData::kDailyChallengTimes);
}

// An owed result is paid up to what a result screen can pay: a race's largest diamonds (the
// road table's largest at five times) without coins, or an endless run's pickups over the best
// distance stored. Beyond that the record is damaged: kept aside, nothing paid.
TEST_F(ResultOwed, ARecordBeyondWhatAResultPaysIsSetAside) {
    int largest = 0;
    for (const auto& row : game::Table<game::roadData>::values)
        largest = std::max(largest, row->diamonds);
    const int mostOfARace = largest * game::ResultPanel::kPayTimes;
    struct Case {
        std::string stored;
        float bestDistance;
        bool paid;
    } cases[] = {
        {std::to_string(mostOfARace) + ",0", 0, true},
        {std::to_string(mostOfARace + 1) + ",0", 0, false},
        {"999999999999999999,999999999", 0, false},
        {"3,1", 0, true},  // a short run's pickup
        // 2.5 km of road hold a handful of pickups, and a coin is worth a minute of income.
        {"8,900", 2500, true},
        {"100,900", 2500, false},
        {"3,100000000000000000000000000", 2500, false},
        {"30.5,0", 0, false},  // diamonds owed are whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " at a best distance of " + std::to_string(c.bestDistance));
        PlayerPrefs::SetString(game::result_owed::kKey, c.stored);
        Profile().roadLength = c.bestDistance;
        const Decimal diamonds = Profile().diamondsNum;
        const double coins = Profile().coinNum;
        Restart();
        const game::result_owed::Owed owed =
            c.paid ? *game::result_owed::Parse(c.stored) : game::result_owed::Owed{};
        EXPECT_EQ(Profile().diamondsNum, diamonds + owed.diamonds);
        EXPECT_NEAR(Profile().coinNum, coins + owed.coins.ToDouble(), 100);
        EXPECT_EQ(StoredOwed(), "");
        EXPECT_EQ(PlayerPrefs::GetString(std::string(game::result_owed::kKey) + ".damaged", ""),
                  c.paid ? "" : c.stored);
        PlayerPrefs::DeleteKey(std::string(game::result_owed::kKey) + ".damaged");
    }
}

TEST(ResultOwedRecord, ReadsWhatItWritesAndADamagedOneIsNone) {
    using game::result_owed::Format;
    using game::result_owed::Parse;
    for (const char* text : {"5,0", "3,400.5", "ticket", ""}) {
        ASSERT_TRUE(Parse(text)) << text;
        EXPECT_EQ(Format(*Parse(text)), text);
    }
    // Diamonds owed are whole.
    for (const char* damaged : {"5", "5,x", "-5,0", "5,0,1", "tickets", "30.5,0"})
        EXPECT_FALSE(Parse(damaged)) << damaged;
}

}  // namespace
