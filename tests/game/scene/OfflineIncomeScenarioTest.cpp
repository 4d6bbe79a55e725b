#include <gtest/gtest.h>

#include <vector>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/MyExtension.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game_test::GameWorld;

constexpr const char* kPanel = "Canvas/Panel/OfflineRewardPanel(Clone)";

// The wall clock the game reads, moved by hand between runs.
class OfflineIncome : public ::testing::Test {
  protected:
    ~OfflineIncome() override { engine::DateTime::SetNowOverride(std::nullopt); }
    void SetClock(engine::TimeSpan sinceStart) {
        engine::DateTime::SetNowOverride(kStart.Add(sinceStart));
    }
    static game::OfflineRewardPanel* Panel() {
        game::UIManager& panels = game::UIManager::Instance();
        if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return nullptr;
        return panels.GetPanel<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
    }
    static bool PanelOpen() { return Panel() && Panel()->gameObject().activeSelf(); }
    // A first run that buys a second car and earns a little, then closes.
    void FirstRun(GameWorld& w) {
        SetClock({});
        ASSERT_TRUE(w.Start());
        w.Run(0.5);
        ASSERT_TRUE(w.Click("Bottom/BuyCarBtn"));
        w.Run(3);
        EXPECT_FALSE(PanelOpen());  // a new player has been away for nothing
        w.Close();
    }

    const engine::DateTime kStart{2026, 3, 1, 9, 0, 0};
};

TEST_F(OfflineIncome, TwoHoursAwayPayTheGridsOutputAtTheirMultiple) {
    GameWorld w;
    FirstRun(w);
    const std::string firstRunSave =
        engine::KeyValueStore::Open(w.profileFolder())->GetString("lastTime");
    SetClock(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromSeconds(3.5));
    ASSERT_TRUE(w.Start());
    w.Run(0.9);
    EXPECT_FALSE(PanelOpen());  // the check waits a second
    for (int frame = 0; frame < 20 && !PanelOpen(); ++frame)
        w.Frame();
    ASSERT_TRUE(PanelOpen());
    // The game's now of the check's frame, and the moment the absence was counted: the first
    // save of the run, a frame before the check, or the check.
    const int64_t checked = game::GameData::NowTicks();
    const int64_t counted = *game::profile_text::ParseTicks(game::GameData::Instance()->lastTime);
    EXPECT_LE(checked - counted, engine::TimeSpan::kTicksPerSecond / 10);

    // Two hours after the first run's last save: the bracket from 120 minutes.
    const double output = game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble();
    float multiple = 0;
    for (const auto& row : game::Table<game::offlinerewardData>::values)
        if (row->min_time == 120) {
            multiple = row->revenue_multiple;
        }
    ASSERT_GT(multiple, 0);
    const double offered = Panel()->reward;
    // Away from the first run's last save (its game's time ran on 3.5 s past the clock's
    // reading, which stood still) to the count, a second into this run.
    const double minutes =
        static_cast<double>(counted - *game::profile_text::ParseTicks(firstRunSave)) /
        engine::TimeSpan::kTicksPerMinute;
    EXPECT_NEAR(minutes, 120 + 1.0 / 60, 0.2 / 60);
    EXPECT_NEAR(offered, minutes * output * 60 * multiple, 1e-6);
    EXPECT_EQ(Panel()->rewardText->text(), game::MyExtension::FormatNum(offered, 2));
    // The check stored now at once: a restart would measure from here.
    EXPECT_EQ(engine::PlayerPrefs::GetString("lastTime", ""),
              game::profile_text::FormatTicks(checked));

    const double before = game::GameData::Instance()->coinNum;
    ASSERT_TRUE(w.events().Click(std::string(kPanel) + "/Body/RewardBtn"));
    EXPECT_DOUBLE_EQ(game::GameData::Instance()->coinNum, before + offered);
    w.Run(1.5);  // the coins land, the autosave runs
    EXPECT_FALSE(PanelOpen());
    const double collected = game::GameData::Instance()->coinNum;
    EXPECT_GE(collected, before + offered);
    w.Close();

    // The next start finds the coins and no second offer.
    SetClock(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromSeconds(8));
    ASSERT_TRUE(w.Start());
    // The coin total comes back to the 15 digits of its stored text.
    EXPECT_NEAR(game::GameData::Instance()->coinNum, collected, collected * 1e-14);
    w.Run(1.5);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(OfflineIncome, TenMinutesAwayOpenTheOfferAndOneSecondLessDoesNot) {
    GameWorld w;
    FirstRun(w);
    struct Case {
        int64_t awaySeconds;
        bool offered;
    };
    for (const Case& c : {Case{9 * 60 + 59, false}, Case{10 * 60, true}}) {
        // The last save of the run before: the game's time ran on with that run.
        const int64_t lastSave = *game::profile_text::ParseTicks(
            engine::KeyValueStore::Open(w.profileFolder())->GetString("lastTime"));
        // The check runs a second into the run, which counts towards the absence: the start
        // comes a second less after the last save.
        engine::DateTime::SetNowOverride(
            engine::DateTime(lastSave + (c.awaySeconds - 1) * engine::TimeSpan::kTicksPerSecond));
        ASSERT_TRUE(w.Start());
        w.Run(0.9);
        EXPECT_FALSE(PanelOpen()) << "the check waits a second";
        w.Run(0.2);
        EXPECT_EQ(PanelOpen(), c.offered) << c.awaySeconds << " s away";
        // Closing forfeits the offer: nothing stays owed.
        const double coins = game::GameData::Instance()->coinNum;
        if (c.offered) {
            ASSERT_TRUE(w.events().Click(std::string(kPanel) + "/Body/CloseBtn"));
        }
        EXPECT_DOUBLE_EQ(game::GameData::Instance()->coinNum, coins);
        EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineRewardOwed", ""), "");
        // The closing save happens at the first run's last save again, for the next case.
        engine::DateTime::SetNowOverride(engine::DateTime(lastSave));
        w.Close();
    }
}

// The offer is owed from the moment it shows: a game gone with the pop-up up offers it again
// at the next start, however short the new absence, and the collect stores the coins at once.
TEST_F(OfflineIncome, AnOfferIsOwedUntilCollectedAndTheCollectIsStoredAtOnce) {
    GameWorld w;
    FirstRun(w);
    SetClock(engine::TimeSpan::FromHours(2));
    ASSERT_TRUE(w.Start());
    w.Run(1.2);
    ASSERT_TRUE(PanelOpen());
    const double offered = Panel()->reward;
    ASSERT_GT(offered, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineRewardOwed", ""),
              game::profile_text::FormatCoin(offered));
    w.Close();

    SetClock(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromMinutes(1));
    ASSERT_TRUE(w.Start());
    w.Run(1.2);
    ASSERT_TRUE(PanelOpen()) << "the owed offer comes back";
    EXPECT_NEAR(Panel()->reward, offered, offered * 1e-14);
    const double before = game::GameData::Instance()->coinNum;
    ASSERT_TRUE(w.events().Click(std::string(kPanel) + "/Body/RewardBtn"));
    const double after = game::GameData::Instance()->coinNum;
    EXPECT_DOUBLE_EQ(after, before + Panel()->reward);
    // Stored in the collect's own step, before any autosave, with the debt ended.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Zorvan_Coin", ""),
              game::profile_text::FormatCoin(after));
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineRewardOwed", ""), "");
    w.Run(1.5);
    w.Close();

    SetClock(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromMinutes(2));
    ASSERT_TRUE(w.Start());
    w.Run(1.5);
    EXPECT_FALSE(PanelOpen());
}

// No offer is larger than the table's longest absence at its largest multiple, at the grid's
// output: an owed record beyond it is damaged and owes nothing (kept aside, cleared), and an
// owed offer joined with a new absence is brought back to it, so that it stays a record the
// next start pays.
TEST_F(OfflineIncome, NoOwedOfferExceedsTheLargestTheTablePays) {
    GameWorld w;
    FirstRun(w);
    auto largest = [] {
        std::vector<game::income::OfflineBracket> rows;
        for (const auto& row : game::Table<game::offlinerewardData>::values)
            rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
        const double output = game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble();
        return game::income::LargestOfflineOffer(output, rows);
    };

    {
        auto store = engine::KeyValueStore::Open(w.profileFolder());
        store->SetString("OfflineRewardOwed", "1.7976931348623157e308");
        store->Save();
    }
    SetClock(engine::TimeSpan::FromMinutes(1));
    ASSERT_TRUE(w.Start());
    const double coins = game::GameData::Instance()->coinNum;
    w.Run(1.2);
    EXPECT_FALSE(PanelOpen());
    EXPECT_NEAR(game::GameData::Instance()->coinNum, coins, 100);
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineRewardOwed", "?"), "");
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineRewardOwed.damaged", ""),
              "1.7976931348623157e308");

    // Owed at the most an offer pays, then two hours away: still the most an offer pays.
    const double most = largest();
    ASSERT_GT(most, 0);
    engine::PlayerPrefs::SetString("OfflineRewardOwed", game::profile_text::FormatCoin(most));
    w.Close();
    SetClock(engine::TimeSpan::FromHours(2));
    ASSERT_TRUE(w.Start());
    w.Run(1.2);
    ASSERT_TRUE(PanelOpen());
    EXPECT_NEAR(Panel()->reward, most, most * 1e-14);
    w.Close();
    SetClock(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromMinutes(1));
    ASSERT_TRUE(w.Start());
    w.Run(1.2);
    ASSERT_TRUE(PanelOpen()) << "the joined offer is still owed";
    EXPECT_NEAR(Panel()->reward, most, most * 1e-14);
}

}  // namespace
