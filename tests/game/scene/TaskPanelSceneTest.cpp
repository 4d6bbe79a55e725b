#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/economy/tasks/TaskPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/StoredValue.h"

namespace {

using engine::DateTime;
using game::MissionItem;

// The task panel of the real game scene on the shipped task table, on a calendar the test
// sets: the progress codes of the event bus, claims and new days.
class Tasks : public testing::Test {
  protected:
    void TearDown() override { DateTime::SetNowOverride(std::nullopt); }

    // Stored keys before the start, and the start on `now`.
    void Start(DateTime now, const std::map<std::string, std::string>& stored = {}) {
        DateTime::SetNowOverride(now);
        {
            auto store = engine::KeyValueStore::Open(w.profileFolder());
            ASSERT_TRUE(store);
            store->SetInt("FirstStart", 1);
            store->SetInt("IsGuide", 1);
            for (const auto& [key, value] : stored)
                store->SetString(key, value);
            store->Save();
        }
        ASSERT_TRUE(w.Start());
        w.Frame();
    }
    game::TaskPanel& Panel() {
        return *game::UIManager::Instance().GetPanel<game::TaskPanel>(game::PanelType::TaskPanel);
    }
    MissionItem& Row(int id) {
        for (auto* list : {&Panel().missionItemList, &Panel().achieveItemList})
            for (const auto& row : *list)
                if (row && row->row.id == id) return *row;
        throw std::runtime_error("no task row " + std::to_string(id));
    }
    static void Code(int code) {
        game::ProcessEventBus().DispatchEvent(game::events::kUpdateMission, code);
    }
    std::string Stored(const std::string& key) { return w.store().GetString(key, "none"); }
    bool Claimable(int id) {
        engine::Button* claim = Row(id).GetBtnObj.get();
        return claim && claim->gameObject().activeSelf() && claim->interactable();
    }
    bool MainBadge() { return w.Main().taskUnlockTipImg->activeSelf(); }

    game_test::GameWorld w;
};

// Each code reaches the rows of its kind only; a row at its target ignores further codes and
// its claim button unlocks once.
TEST_F(Tasks, CodesAdvanceTheirOwnRows) {
    Start(DateTime(2026, 6, 10, 12, 0, 0));
    EXPECT_EQ(Panel().missionItemList.size(), 2u);
    EXPECT_EQ(Panel().achieveItemList.size(), 23u);
    // A merge to a level-3 car sends 3 and then 1.
    Code(3);
    Code(1);
    EXPECT_EQ(Row(1).grogressCurrent, 1);    // daily merges
    EXPECT_EQ(Row(2).grogressCurrent, 0);    // daily ads
    EXPECT_EQ(Row(101).grogressCurrent, 1);  // one level-3 car: reached
    EXPECT_EQ(Row(102).grogressCurrent, 1);  // ten level-3 cars
    EXPECT_EQ(Row(103).grogressCurrent, 0);  // level 5
    EXPECT_TRUE(Claimable(101));
    EXPECT_FALSE(Claimable(102));
    EXPECT_EQ(Stored("missionData101"), "1-1-0");
    EXPECT_EQ(Stored("missionDataSingle"), "2026,6,10");
    EXPECT_TRUE(MainBadge());
    EXPECT_TRUE(Panel().achieveTipImg->activeSelf());
    EXPECT_FALSE(Panel().missionTipImg->activeSelf());

    // Paid ads, three times: the ad task is done; a fourth does not count.
    for (int i = 0; i < 4; ++i)
        Code(2);
    EXPECT_EQ(Row(2).grogressCurrent, 3);
    EXPECT_TRUE(Claimable(2));
    EXPECT_TRUE(Panel().missionTipImg->activeSelf());
    Code(3);
    EXPECT_EQ(Row(101).grogressCurrent, 1);
    EXPECT_EQ(Row(102).grogressCurrent, 2);
}

// Claimable rows stand first by id, claimed rows last by id, rows in progress in table order
// between them; a claim pays once and the reward is stored with the claimed mark in one frame.
TEST_F(Tasks, ClaimOrderAndTheClaimIsStoredAtOnce) {
    Start(DateTime(2026, 6, 10, 12, 0, 0));
    Code(5);  // 103 and the first of 104
    Code(3);  // 101 and the first of 102
    auto order = [this] {
        std::vector<int> ids;
        engine::Transform& content = Panel().achieveContent->transform();
        for (size_t i = 0; i < content.childCount(); ++i)
            ids.push_back(content.GetChild(i)->gameObject().GetComponent<MissionItem>()->row.id);
        return ids;
    };
    std::vector<int> ids = order();
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ((std::vector<int>{ids[0], ids[1], ids[2], ids[3]}),
              (std::vector<int>{101, 103, 102, 104}));

    game::GameData& profile = *game::GameData::Instance();
    w.Frame();
    const double storedBefore = std::stod(w.store().GetString("Zorvan_Coin", "0"));
    const double before = profile.coinNum;
    Row(101).GetBtnClick();
    EXPECT_DOUBLE_EQ(profile.coinNum, before + 4100);
    w.Frame();
    EXPECT_GE(std::stod(Stored("Zorvan_Coin")), storedBefore + 4100);
    EXPECT_EQ(Stored("missionData101"), "1-1-1");
    EXPECT_TRUE(Row(101).getedTxt->activeSelf());
    EXPECT_FALSE(Row(101).GetBtnObj->gameObject().activeSelf());
    ids = order();
    EXPECT_EQ(ids.front(), 103);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), 101);
    // A second press pays nothing.
    const double after = profile.coinNum;
    Row(101).GetBtnClick();
    EXPECT_DOUBLE_EQ(profile.coinNum, after);

    // A diamond achievement pays diamonds.
    const double diamonds = profile.diamondsNum.ToDouble();
    Code(10);
    Row(107).GetBtnClick();
    EXPECT_DOUBLE_EQ(profile.diamondsNum.ToDouble(), diamonds + 30);
}

// A row state that does not read counts as claimed: the achievement's 30 diamonds, paid once,
// are not paid again when its car comes; the state is kept aside.
TEST_F(Tasks, AnAchievementStateThatDoesNotReadCountsAsClaimed) {
    for (const zorvan_test::StoredValue& stored :
         {zorvan_test::StoredValue("x"), {"1-1"}, {"1-1-2"}, {5}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        std::string before;
        {
            auto store = engine::KeyValueStore::Open(w.profileFolder());
            ASSERT_TRUE(store);
            store->DeleteAll();
            zorvan_test::Put(*store, "missionData107", stored);
            before = store->ValueText("missionData107");
        }
        Start(DateTime(2026, 6, 10, 12, 0, 0), {{"Zorvan_UserData", "1-0-0-100-4"}});
        EXPECT_TRUE(Row(107).getedTxt->activeSelf());
        Code(10);
        Row(107).GetBtnClick();
        w.Frame();
        EXPECT_EQ(game::GameData::Instance()->diamondsNum.ToString(), "100");
        EXPECT_EQ(Stored("missionData107"), "1-1-1");
        EXPECT_EQ(Stored("missionData107.damaged"), before);
        w.Close();
    }
}

// Daily rows start again on a new day: when a run goes on past midnight (here past 31
// December) and at the first start of a later day; achievements are kept, and a start on the
// same day keeps the daily rows as they are.
TEST_F(Tasks, DailyRowsStartAgainAcrossMidnight) {
    Start(DateTime(2026, 12, 31, 23, 59, 58), {{"missionData1", "5-1-1"},
                                               {"missionData2", "3-1-0"},
                                               {"missionData101", "1-1-0"},
                                               {"missionDataSingle", "2026,12,31"}});
    EXPECT_TRUE(Row(1).getedTxt->activeSelf());
    EXPECT_TRUE(Claimable(2));
    EXPECT_TRUE(Panel().missionTipImg->activeSelf());

    DateTime::SetNowOverride(DateTime(2027, 1, 1, 0, 0, 1));
    w.Run(1.1);
    EXPECT_EQ(Stored("missionData1"), "0-0-0");
    EXPECT_EQ(Stored("missionData2"), "0-0-0");
    EXPECT_EQ(Stored("missionData101"), "1-1-0");
    EXPECT_EQ(Stored("missionDataSingle"), "2027,1,1");
    EXPECT_FALSE(Row(1).getedTxt->activeSelf());
    EXPECT_TRUE(Row(1).GetBtnObj->gameObject().activeSelf());
    EXPECT_FALSE(Claimable(1));
    EXPECT_FALSE(Claimable(2));
    EXPECT_FALSE(Panel().missionTipImg->activeSelf());
    EXPECT_TRUE(MainBadge());  // the achievement is still to be claimed
    Code(1);
    EXPECT_EQ(Stored("missionData1"), "1-0-0");

    // The same day again: kept. A later day: started again.
    w.Close();
    w.Start();
    EXPECT_EQ(Row(1).grogressCurrent, 1);
    w.Close();
    DateTime::SetNowOverride(DateTime(2027, 1, 2, 9, 0, 0));
    w.Start();
    EXPECT_EQ(Row(1).grogressCurrent, 0);
    EXPECT_EQ(Stored("missionData1"), "0-0-0");
    EXPECT_EQ(Row(101).grogressCurrent, 1);
}

}  // namespace
