// A stored day that is no date (another text, or a number) counts as today's: read as never, it
// would pay today's sign-in again or refill the challenge tries that today's play spent. Its
// value is kept aside, and the next day is due as usual.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Decimal.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/economy/tasks/TaskPanel.h"
#include "game/platform/ads/QvAdManager.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/Profiles.h"
#include "tests/support/StoredValue.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using zorvan_test::StoredValue;

class DamagedDays : public ::testing::Test {
  protected:
    void SetUp() override { DateTime::SetNowOverride(kToday); }
    void TearDown() override { DateTime::SetNowOverride(std::nullopt); }

    // A returning player at level race 40 (the endless run open) with `key` holding `stored`;
    // answers the stored value as text.
    std::string Prepare(std::string_view key, const StoredValue& stored,
                        const std::function<void(engine::KeyValueStore&)>& more = {}) {
        std::string text;
        EXPECT_TRUE(zorvan_test::PrepareReturningPlayerWith(
            w.profileFolder(),
            [&](engine::KeyValueStore& store) {
                store.SetString("Zorvan_UserData", "5-0-0-0-4");
                store.SetString("planeInfo", "5-5-0-0");
                store.SetInt("maxCarLevel", 5);
                store.SetInt("levelId", 40);
                if (more) more(store);
                zorvan_test::Put(store, key, stored);
                text = store.ValueText(key);
            },
            false));
        return text;
    }
    void StartOn(const DateTime& day) {
        DateTime::SetNowOverride(day);
        ASSERT_TRUE(w.Start());
        w.Run(1.5);  // past the sign-in calendar's check
        profile = game::GameData::Instance();
    }
    static game::QvQianDao& Calendar() {
        return dynamic_cast<game::QvQianDao&>(*game::QvAdManager::Instance()->qiandaoScript);
    }
    static std::string DateText(const DateTime& day) {
        return std::to_string(day.Year()) + "," + std::to_string(day.Month()) + "," +
               std::to_string(day.Day());
    }

    static inline const DateTime kToday{2026, 3, 5, 12, 0, 0};
    static inline const DateTime kTomorrow = kToday.AddDays(1);
    game_test::GameWorld w;
    game::GameData* profile = nullptr;
};

TEST_F(DamagedDays, ASignInDateThatIsNoDateCountsAsSignedToday) {
    for (const StoredValue& stored : {StoredValue("x"), {""}, {5}, {2.5f}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        const std::string before = Prepare("QianDaoTime", stored, [](engine::KeyValueStore& store) {
            store.SetString("QianDao", "1,1,0,0,0,0,0");
        });
        StartOn(kToday);
        EXPECT_FALSE(Calendar().IsCanQianDao());
        Calendar().QianDaoSingleBtnClick();
        Calendar().QianDaoDoubleBtnClick();
        w.Frame();
        EXPECT_EQ(profile->diamondsNum, engine::Decimal(0));
        EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime.damaged", "<none>"), before);
        EXPECT_EQ(PlayerPrefs::GetString("QianDaoTime"), DateText(kToday));
        w.Close();

        // The next day signs day 3 (40 diamonds) as usual.
        StartOn(kTomorrow);
        ASSERT_TRUE(Calendar().IsCanQianDao());
        Calendar().QianDaoSingleBtnClick();
        EXPECT_EQ(profile->diamondsNum, engine::Decimal(40));
        w.Close();
    }
}

// Today's daily tasks claimed (5,000 coins, 20 diamonds) under a task day that is no date: the
// rows stay claimed and pay nothing more today; the next day starts them again.
TEST_F(DamagedDays, ATaskDayThatIsNoDateKeepsTodaysClaimedTasks) {
    auto rows = [] {
        return game::UIManager::Instance()
            .GetPanel<game::TaskPanel>(game::PanelType::TaskPanel)
            ->missionItemList;
    };
    for (const StoredValue& stored : {StoredValue("x"), {""}, {5}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        const std::string before =
            Prepare("missionDataSingle", stored, [](engine::KeyValueStore& store) {
                store.SetString("missionData1", "5-1-1");
                store.SetString("missionData2", "3-1-1");
            });
        StartOn(kToday);
        EXPECT_EQ(PlayerPrefs::GetString("missionData1"), "5-1-1");
        EXPECT_EQ(PlayerPrefs::GetString("missionData2"), "3-1-1");
        EXPECT_EQ(PlayerPrefs::GetString("missionDataSingle.damaged", "<none>"), before);
        EXPECT_EQ(PlayerPrefs::GetString("missionDataSingle"), DateText(kToday));
        // Five merges and three ads, and both claims pressed: nothing is paid.
        const double coins = profile->coinNum;
        for (int code : {1, 1, 1, 1, 1, 2, 2, 2})
            game::ProcessEventBus().DispatchEvent(game::events::kUpdateMission, code);
        for (const auto& row : rows())
            row->GetBtnClick();
        EXPECT_EQ(profile->coinNum, coins);
        EXPECT_EQ(profile->diamondsNum, engine::Decimal(0));
        w.Close();

        StartOn(kTomorrow);
        EXPECT_EQ(PlayerPrefs::GetString("missionData1"), "0-0-0");
        EXPECT_EQ(PlayerPrefs::GetString("missionData2"), "0-0-0");
        w.Close();
    }
}

// Day flags that do not read start the cycle at day 1; their text is kept aside before the
// sign-in writes the new flags over it.
TEST_F(DamagedDays, SignInFlagsThatDoNotReadAreKeptAsideAndTheCycleStartsAtDayOne) {
    for (const StoredValue& stored : {StoredValue("1,1,x"), {""}, {3}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        const std::string before = Prepare("QianDao", stored, [](engine::KeyValueStore& store) {
            store.SetString("QianDaoTime", DateText(kToday.AddDays(-1)));
        });
        StartOn(kToday);
        ASSERT_TRUE(Calendar().IsCanQianDao());
        Calendar().QianDaoSingleBtnClick();
        w.Frame();
        EXPECT_EQ(profile->diamondsNum, engine::Decimal(20));
        EXPECT_EQ(PlayerPrefs::GetString("QianDao"), "1,0,0,0,0,0,0");
        EXPECT_EQ(PlayerPrefs::GetString("QianDao.damaged", "<none>"), before);
        w.Close();
    }
}

TEST_F(DamagedDays, AChallengeDayThatIsNoDateRefillsNoTriesToday) {
    for (const StoredValue& stored : {StoredValue("x"), {""}, {5}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        const std::string before =
            Prepare("ChallengDayTime", stored,
                    [](engine::KeyValueStore& store) { store.SetInt("ChallengTimes", 2); });
        StartOn(kToday);
        EXPECT_EQ(profile->challengTimes, 2);
        EXPECT_EQ(PlayerPrefs::GetString("ChallengDayTime.damaged", "<none>"), before);
        EXPECT_EQ(PlayerPrefs::GetString("ChallengDayTime"), DateText(kToday));
        w.Close();

        StartOn(kTomorrow);
        EXPECT_EQ(profile->challengTimes, game::GameData::kDailyChallengTimes);
        w.Close();
    }
}

// Tries that do not read are none for today, and a full day's come the next day.
TEST_F(DamagedDays, ChallengeTriesThatDoNotReadAreNoneToday) {
    for (const StoredValue& stored : {StoredValue("x"), {-1}, {1.5f}}) {
        SCOPED_TRACE(zorvan_test::Describe(stored));
        const std::string before =
            Prepare("ChallengTimes", stored, [](engine::KeyValueStore& store) {
                store.SetString("ChallengDayTime", DateText(kToday));
            });
        StartOn(kToday);
        EXPECT_EQ(profile->challengTimes, 0);
        EXPECT_EQ(PlayerPrefs::GetString("ChallengTimes.damaged", "<none>"), before);
        w.Close();

        StartOn(kTomorrow);
        EXPECT_EQ(profile->challengTimes, game::GameData::kDailyChallengTimes);
        w.Close();
    }
}

}  // namespace
