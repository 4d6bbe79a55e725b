#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <utility>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/daily/LotteryPrizes.h"
#include "game/racing/results/ResultOwed.h"
#include "tests/game/scene/profile/ProfileWorld.h"
#include "tests/support/StoreRows.h"
#include "tests/support/StoredValue.h"

namespace game::testing {
namespace {

using engine::Decimal;
using engine::PlayerPrefs;

Decimal Dec(std::string_view text) {
    return *Decimal::Parse(text);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(GameData, FirstStartGivesANewPlayersProfile) {
    ProfileWorld world;
    SlotPanel& grid = world.AddGrid();
    GameData& data = world.AddProfile();
    world.AddHub();
    world.Frames(1);

    EXPECT_EQ(data.coinNum, 200);
    EXPECT_EQ(data.currentUserLevel, 1);
    EXPECT_EQ(data.currentUserHadExp, 0);
    EXPECT_EQ(data.diamondsNum.ToString(), "0");
    EXPECT_EQ(data.currencyNum.ToString(), "0");
    EXPECT_EQ(data.planeNum, 4);
    EXPECT_EQ(data.planeInfo, "1-0-0-0");
    EXPECT_EQ(data.challengTimes, 3);
    EXPECT_EQ(data.freeLotteryCount, 3);
    EXPECT_EQ(data.currentLevelID, 1);
    EXPECT_EQ(data.currentMultLevelID, 50);
    EXPECT_EQ(data.maxCarLevel, 1);
    EXPECT_EQ(data.challengTimeStr, "-");
    EXPECT_EQ(data.activeItem, "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0");
    EXPECT_TRUE(data.lastTime.empty());
    ASSERT_NE(data.currentUserData, nullptr);
    EXPECT_EQ(data.currentUserData->user_level, 1);
    EXPECT_EQ(world.Grid(), "1-0-0-0");
    EXPECT_EQ(grid.slotList.size(), 4u);
    // The highest car is the chosen car and stands in the preview.
    GameController* hub = GameController::Instance();
    EXPECT_EQ(hub->currentCarId, 1);
    EXPECT_EQ(world.preview->GetComponent<RecordingPreview>()->inits, 1);
    EXPECT_EQ(world.carRoot->GetComponent<CarController>()->carItem.ID, 1);
    EXPECT_EQ(GameData::SoundOpen(), 0);
    EXPECT_EQ(GameData::MusicOpen(), 0);
}

TEST(GameData, EveryFieldSurvivesASaveAndAReloadThroughTheStore) {
    TempFolder folder;
    // A refill 6.5 hours after now (a refill never lies further ahead than 8 hours).
    const std::string refill = std::to_string(engine::DateTime(2025, 3, 7, 17, 0, 0).Ticks());
    engine::DateTime::SetNowOverride(engine::DateTime(2025, 3, 7, 10, 30, 0));
    {
        ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
        world.AddGrid();
        GameData& data = world.AddProfile();
        GameController& hub = world.AddHub();
        hub.isGuide = 1;
        world.Frames(1);
        data.coinNum = 1e20;
        data.currencyNum = Dec("12.50");
        data.diamondsNum = Dec("1500");
        data.currentUserLevel = 7;
        data.currentUserHadExp = 321;
        data.planeNum = 6;
        data.currentLevelID = 42;
        data.currentMultLevelID = 61;
        data.maxCarLevel = 9;
        data.roadLength = 812.5f;
        data.challengTimes = 1;
        data.freeLotteryCount = 2;
        data.restorefreeTime = refill;
        auto card = [](const char* flag) {
            auto row = std::make_shared<itemData>();
            row->active = flag;
            return row;
        };
        BuyCarManager::Instance()->activeItems = {card("1"), card("0"), card("1")};
        SlotPanel::Instance()->SpawnNewSlotPro(9);
        SlotPanel::Instance()->SpawnNewSlotPro(0);
        GameData::setSoundOpen(1);
        GameData::setMusicOpen(1);
        PlayerPrefs::SetString(profile_keys::kChallengDayTime, "2025,3,7");
        data.SaveData();
    }
    ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
    world.AddGrid();
    GameData& data = world.AddProfile();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "1E+20");
    EXPECT_EQ(data.coinNum, 1e20);
    EXPECT_EQ(data.currencyNum.ToString(), "12.50");
    EXPECT_EQ(data.diamondsNum.ToString(), "1500");
    EXPECT_EQ(data.currentUserLevel, 7);
    EXPECT_EQ(data.currentUserData->user_level, 7);
    EXPECT_EQ(data.currentUserHadExp, 321);
    EXPECT_EQ(data.planeNum, 6);
    EXPECT_EQ(data.currentLevelID, 42);
    EXPECT_EQ(data.currentMultLevelID, 61);
    EXPECT_EQ(data.maxCarLevel, 9);
    EXPECT_FLOAT_EQ(data.roadLength, 812.5f);
    EXPECT_EQ(data.challengTimes, 1);
    EXPECT_EQ(data.freeLotteryCount, 2);
    EXPECT_EQ(data.restorefreeTime, refill);
    EXPECT_EQ(data.activeItem, "1-0-1");
    EXPECT_EQ(data.planeInfo, "1-0-0-0-9-0");
    EXPECT_EQ(world.Grid(), "1-0-0-0-9-0");
    EXPECT_EQ(data.challengTimeStr, "2025,3,7");
    // The game's time of the save: one frame of 0.1 s after the load.
    EXPECT_EQ(data.lastTime,
              std::to_string(engine::DateTime(2025, 3, 7, 10, 30, 0).AddSeconds(0.1).Ticks()));
    EXPECT_EQ(OfflineRewardManager::Instance()->lastTime, data.lastTime);
    EXPECT_EQ(GameData::SoundOpen(), 1);
    EXPECT_EQ(GameData::MusicOpen(), 1);
    engine::DateTime::SetNowOverride(std::nullopt);
}

TEST(GameData, CoinTextRoundTrips) {
    struct Case {
        double coins;
        const char* text;
    } cases[] = {{1e20, "1E+20"},
                 {12.5, "12.5"},
                 {200, "200"},
                 {1234567890123456789.0, "1.23456789012346E+18"},
                 {1e300, "1E+300"}};  // the ceiling of the total loads
    for (const Case& c : cases) {
        ProfileWorld world;
        GameData& data = world.AddProfile();
        data.coinNum = c.coins;
        data.SaveData();
        EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), c.text);
        world.scene.DestroyImmediate(data);
        GameData& reloaded = world.AddProfile();  // a second load reads what the first saved
        EXPECT_DOUBLE_EQ(reloaded.coinNum, std::stod(c.text));
    }
}

TEST(GameData, OutputCoinStoresTheTotalAtOnce) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    data.OutputCoin(Dec("0.5"));
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "200.5");
    data.coinNum -= 150;  // a purchase
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "50.5");
    data.OutputDiamond(Dec("2.5"));
    EXPECT_EQ(data.diamondsNum.ToString(), "2.5");
}

class ExperienceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddGrid();
        data = &world.AddProfile();
        world.AddHub();
        world.Frames(1);
    }
    RecordingLevelUpPanel* LevelUp() {
        return UIManager::Instance().GetPanel<RecordingLevelUpPanel>(PanelType::LevelUpPanel);
    }
    static const LevelData& Row(int level) {
        return *SlotManager::Instance()->GetLevelDataById(level);
    }
    void StartAt(int level, int slots) {
        data->currentUserLevel = level;
        data->currentUserData = &Row(level);
        data->planeNum = slots;
        while (static_cast<int>(SlotPanel::Instance()->slotList.size()) < slots) {
            SlotPanel::Instance()->SpawnNewSlotPro(0);
        }
    }
    ProfileWorld world;
    GameData* data = nullptr;
};

TEST_F(ExperienceTest, OneGrantLevelsUpOnceAndTheRestWaitsForTheNext) {
    StartAt(1, 4);
    data->planeNum = Row(2).max_slot;  // the first level-up then adds no slot
    data->GetExp(Row(1).levelup_exp + Row(2).levelup_exp + 5);  // enough for two levels
    EXPECT_EQ(data->currentUserLevel, 2);
    EXPECT_EQ(data->currentUserHadExp, Row(2).levelup_exp + 5);
    EXPECT_EQ(data->currentUserData, &Row(2));
    EXPECT_EQ(LevelUp()->entered, 1);
    EXPECT_EQ(LevelUp()->rewards, 1);
    EXPECT_EQ(LevelUp()->addedSlots, 0);
    EXPECT_EQ(LevelUp()->coins, Row(2).levelup_coin);
    EXPECT_EQ(LevelUp()->diamonds, Row(2).levelup_diamond);
    EXPECT_EQ(world.Grid(), "1-0-0-0");

    data->planeNum = Row(3).max_slot - 2;
    data->GetExp(0);  // the second level comes with the next grant, whatever its size
    EXPECT_EQ(data->currentUserLevel, 3);
    EXPECT_EQ(data->currentUserHadExp, 5);
    EXPECT_EQ(LevelUp()->rewards, 2);
    EXPECT_EQ(LevelUp()->addedSlots, 2);  // two empty slots, added before the pop-up opened
    EXPECT_EQ(data->planeNum, Row(3).max_slot);
    EXPECT_EQ(world.Grid(), "1-0-0-0-0-0");
    data->GetExp(Row(3).levelup_exp - 6);
    EXPECT_EQ(data->currentUserLevel, 3);
}

TEST_F(ExperienceTest, TheTopLevelOnlyCollects) {
    StartAt(GameData::kMaxUserLevel, 4);
    data->GetExp(1'000'000);
    EXPECT_EQ(data->currentUserLevel, GameData::kMaxUserLevel);
    EXPECT_EQ(data->currentUserHadExp, 1'000'000);
    EXPECT_EQ(data->planeNum, 4);
    EXPECT_FALSE(UIManager::Instance().IsGetPanel(PanelType::LevelUpPanel));
    // Experience saturates instead of wrapping into a negative count.
    data->GetExp(INT_MAX);
    data->GetExp(INT_MAX);
    EXPECT_EQ(data->currentUserHadExp, INT_MAX);
    data->SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kUserData), "30-2147483647-0-0-4");
}

TEST_F(ExperienceTest, AFullGridStaysAtTwelveSlots) {
    StartAt(GameData::kMaxUserLevel - 1, 12);
    data->GetExp(Row(GameData::kMaxUserLevel - 1).levelup_exp);
    EXPECT_EQ(data->currentUserLevel, GameData::kMaxUserLevel);
    EXPECT_EQ(LevelUp()->addedSlots, 0);
    EXPECT_LE(data->planeNum, 12);
    data->SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kPlaneInfo), "1-0-0-0-0-0-0-0-0-0-0-0");
}

TEST(GameData, LevelRaceIsStoredOnlyOnceTheTutorialIsDone) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    GameController& hub = world.AddHub();
    data.currentLevelID = 5;
    data.SaveData();
    EXPECT_FALSE(PlayerPrefs::HasKey(profile_keys::kLevelId));
    hub.isGuide = 1;
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetInt(profile_keys::kLevelId), 5);
}

TEST(GameData, TheBestChallengeDistanceIsKept) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    for (auto [run, best] : {std::pair{500.f, 500.f}, {300.f, 500.f}, {800.f, 800.f}}) {
        data.roadLength = run;
        data.SaveData();
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(profile_keys::kChallengDistance), best);
    }
}

// A save before the start's absence can be counted (the grid's cars are not there yet) keeps the
// time away stored; the first save that can count it stores it as owed with the new time.
TEST(GameData, NoSaveStoresATimePastAnAbsenceNotYetCounted) {
    const engine::DateTime now(2026, 12, 19, 9, 0, 0);
    engine::DateTime::SetNowOverride(now);
    const std::string away =
        profile_text::FormatTicks(now.Ticks() - 2 * engine::TimeSpan::kTicksPerHour);
    ProfileWorld world;
    // Two hours at the grid's output per second.
    auto bracket = std::make_shared<offlinerewardData>();
    bracket->min_time = 10;
    bracket->max_time = 600;
    bracket->revenue_multiple = 1;
    const auto shipped = std::exchange(Table<offlinerewardData>::values, {bracket});
    PlayerPrefs::SetString(profile_keys::kLastTime, away);
    GameData& data = world.AddProfile();
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kLastTime), away);
    EXPECT_EQ(PlayerPrefs::GetString("OfflineRewardOwed", ""), "");

    SlotPanel& grid = world.AddGrid();
    world.Frames(1, 0.01);  // the grid's cars come in their first frame
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kLastTime),
              profile_text::FormatTicks(GameData::NowTicks()));
    const double output = grid.UpdateOutccputSpeed().ToDouble();
    ASSERT_GT(output, 0);
    EXPECT_NEAR(
        profile_text::ParseCoin(PlayerPrefs::GetString("OfflineRewardOwed", "")).value_or(0),
        2 * 3600 * output, output);
    Table<offlinerewardData>::values = shipped;
    engine::DateTime::SetNowOverride(std::nullopt);
}

TEST(GameData, SlotsAreSavedInGridOrderWithoutBoxes) {
    ProfileWorld world;
    PlayerPrefs::SetString(profile_keys::kPlaneInfo, "1-0-5-0");
    SlotPanel& grid = world.AddGrid();
    GameData& data = world.AddProfile();
    grid.slotList[0]->carItemUI.reset();  // the car left; a gift box stands there now
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kPlaneInfo), "0-0-5-0");
    EXPECT_EQ(data.planeInfo, "0-0-5-0");
}

TEST(GameData, GridIsBuiltOnceInEitherOrder) {
    {
        ProfileWorld world;  // profile first: the grid's creation builds the slots
        GameData& data = world.AddProfile();
        EXPECT_FALSE(SlotPanel::hasInited);
        SlotPanel& grid = world.AddGrid();
        EXPECT_TRUE(SlotPanel::hasInited);
        EXPECT_EQ(world.Grid(), "1-0-0-0");
        data.InitSlotPanel();  // a late call builds nothing more
        EXPECT_EQ(grid.slotList.size(), 4u);
    }
    {
        ProfileWorld world;  // grid first: the profile's load builds the slots
        SlotPanel& grid = world.AddGrid();
        EXPECT_FALSE(SlotPanel::hasInited);
        EXPECT_TRUE(grid.slotList.empty());
        GameData& data = world.AddProfile();
        EXPECT_TRUE(SlotPanel::hasInited);
        data.InitSlotPanel();
        EXPECT_EQ(world.Grid(), "1-0-0-0");
    }
}

TEST(GameData, SavesEverySecondAtAPauseAndAtQuit) {
    TempFolder folder;
    ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
    GameData& data = world.AddProfile();
    world.Frames(1, 0.5);
    EXPECT_FALSE(PlayerPrefs::HasKey(profile_keys::kUserData));
    world.Frames(1, 0.6);  // 1.1 s after the load
    EXPECT_TRUE(PlayerPrefs::HasKey(profile_keys::kUserData));

    data.challengTimes = 2;
    engine::Time::setTimeScale(0);
    world.Frames(1, 0.1);  // the pause saves at once
    EXPECT_EQ(PlayerPrefs::GetInt(profile_keys::kChallengTimes), 2);
    data.challengTimes = 1;
    world.Frames(30, 0.1);  // no autosave while paused
    EXPECT_EQ(PlayerPrefs::GetInt(profile_keys::kChallengTimes), 2);

    data.challengTimes = 0;
    data.OnApplicationQuit();
    auto reopened = engine::KeyValueStore::Open(folder.Path());
    // The quit save is on disk although this store was never committed since.
    EXPECT_EQ(reopened->GetInt(profile_keys::kChallengTimes, -1), 0);
}

TEST(GameData, DayTestComparesWholeDates) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    engine::DateTime::SetNowOverride(engine::DateTime(2025, 3, 7, 8, 0, 0));
    struct Case {
        const char* stored;
        bool due;
    } cases[] = {
        {"-", true},          {"2025,3,7", false}, {"2025,3,6", true},
        {"2024,12,31", true}, {"2024,4,8", true},  {"2025,2,28", true},
        {"2025,3,8", false},  {"2026,1,1", false}, {"2024,12,9", true},
    };
    for (const Case& c : cases) {
        data.challengTimeStr = c.stored;
        EXPECT_EQ(data.IsSecondDay(), c.due) << c.stored;
    }
    engine::DateTime::SetNowOverride(std::nullopt);
}

TEST(GameData, DifficultyIsClampedAndSwitchesAreStoredAtOnce) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    EXPECT_EQ(data.multLevelDifficulty(), 3);
    for (auto [set, read] : {std::pair{7, 5}, {0, 1}, {1, 1}, {2, 2}, {5, 5}, {-3, 1}}) {
        data.setMultLevelDifficulty(set);
        EXPECT_EQ(data.multLevelDifficulty(), read) << set;
    }
    GameData::setSoundOpen(1);
    EXPECT_EQ(PlayerPrefs::GetInt(profile_keys::kSoundOpen), 1);
}

// Each damaged stored value, of whichever kind, falls back, with a log line, to what the rest of
// the profile supports, and is kept aside; the rest loads as stored. Every key the profile reads
// at load is here, and every record of something owed that the start pays: a damaged one owes
// nothing, is kept aside and cleared, so the next start neither pays nor warns.
TEST(GameData, DamagedValuesFallBackFieldByField) {
    constexpr const char* kGrid = "1-0-3-0-0-0";
    // Thousands of entries where a record holds a handful.
    auto thousands = [](const char* entry) {
        std::string text = entry;
        for (int i = 1; i < 5000; ++i)
            text += std::string("-") + entry;
        return text;
    };
    const std::string kThousandsOfCars = thousands("5");
    const std::string kThousandsOfDamagedCells = thousands("x");
    struct Case {
        const char* key;
        zorvan_test::StoredValue stored;
        const char* field;         // the field that falls back
        const char* grid = kGrid;  // the grid it loads
        int slots = 6;
        const char* log = nullptr;  // a line of the log says this
    } cases[] = {
        {"Zorvan_Coin", "lots", "coin"},
        {"Zorvan_Coin", "-50", "coin"},
        {"Zorvan_Coin", "nan", "coin"},
        {"Zorvan_Coin", "", "coin"},
        {"Zorvan_Coin", kNaN, "coin"},  // a number that is none
        // Beyond the ceiling of the prices: no play reaches it.
        {"Zorvan_Coin", "1e308", "coin", kGrid, 6, "ceiling"},
        {"Zorvan_UserData", "7-x-2-9-6", "exp"},
        // Another number of fields keeps the fields that read: a lost slot count is the level's
        // limit, fields past the fifth (a trailing "-") are ignored.
        {"Zorvan_UserData", "7-1-2-9", "slots", "1-0-3-0-0-0-0-0", 8,
         "the level, the experience, the currency and the diamonds are read, the slot count "
         "takes"},
        {"Zorvan_UserData", "7-1-2-9-", "slots", "1-0-3-0-0-0-0-0", 8},
        {"Zorvan_UserData", "7-1-2-9-6-", "fields"},
        {"Zorvan_UserData", "7-1-2-9-6-1", "fields"},
        // A negative field is that field damaged, not a shift of the others.
        {"Zorvan_UserData", "7--5-2-9-6", "exp"},
        {"Zorvan_UserData", "7-1-2--9-6", "diamonds"},
        {"Zorvan_UserData", "7-1-2-9x-6", "diamonds"},
        // Beyond the whole-number range of the count.
        {"Zorvan_UserData", "7-1-2-100000000000000000000-6", "diamonds"},
        {"Zorvan_UserData", "7-1-abc-9-6", "currency"},
        // A damaged slot count is the slot limit of the player's level (8 at level 7).
        {"Zorvan_UserData", "7-1-2-9-99", "slots", "1-0-3-0-0-0-0-0", 8},
        {"Zorvan_UserData", "7-1-2-9-x", "slots", "1-0-3-0-0-0-0-0", 8},
        // More slots than level 7 gives.
        {"Zorvan_UserData", "7-1-2-9-12", "slots", "1-0-3-0-0-0-0-0", 8},
        {"Zorvan_UserData", "0-1-2-9-6", "level"},
        {"planeInfo", "1-x-3-0-0-0", "cell", "1-0-3-0-0-0"},
        // A record that is no list keeps the profile's six slots, all empty.
        {"planeInfo", "garbage", "cells", "0-0-0-0-0-0"},
        {"planeInfo", "NaN", "cells", "0-0-0-0-0-0"},
        {"planeInfo", "99999999999999999999999999999999", "cells", "0-0-0-0-0-0"},
        // A negative cell is one damaged cell, never a car of its digits.
        {"planeInfo", "-5", "cells", "0-0-0-0-0-0"},
        {"planeInfo", "1-0--5-3-0-0", "cells", "1-0-0-3-0-0"},
        {"planeInfo", "1-0-3", "cells", "1-0-3-0-0-0"},
        // Cars past the slots move into free ones; nothing the player owns is dropped.
        {"planeInfo", "1-0-0-0-0-0-0-0-0-0-0-0-5-5", "cells", "1-5-5-0-0-0"},
        // Cars past the count keep cells up to the 8 slots of the level, never past them.
        {"planeInfo", "50-50-50-50-50-50-50-50-50-50-50-50", "cells", "50-50-50-50-50-50-50-50"},
        // More cells than the game ever writes: no more cars than the slots, one log line.
        {"planeInfo", kThousandsOfCars.c_str(), "cells", "5-5-5-5-5-5"},
        {"planeInfo", kThousandsOfDamagedCells.c_str(), "cells", "0-0-0-0-0-0"},
        {"planeInfo", "", "cells", "1-0-0-0-0-0"},
        {"planeInfo", 7, "cells", "1-0-0-0-0-0"},  // the default record
        {"lastTime", "yesterday", "lastTime"},
        {"lastTime", "0", "lastTime", kGrid, 6, "lastTime \"0\" is damaged"},
        // The device reading behind the latest moment (an hour ahead of the clock, set below).
        {"lastTime.before", "0", "before", kGrid, 6, "lastTime.before \"0\" is damaged"},
        // A challenge day that is none counts as today's: nothing refills before tomorrow.
        {"ChallengDayTime", "2025-3-7", "day"},
        {"ChallengDayTime", "", "day"},
        {"ChallengDayTime", 5, "day"},
        // The highest car reached is the highest of the grid (3), never below it.
        {"maxCarLevel", 77, "maxCarLevel"},
        {"maxCarLevel", 0, "maxCarLevel"},
        {"maxCarLevel", -1, "maxCarLevel"},
        {"maxCarLevel", 2.5f, "maxCarLevel"},
        // A text where a number belongs reads when it is just the number, and is damaged else.
        {"maxCarLevel", "four", "maxCarLevel"},
        // A day's tries or draws that do not read are worth none today.
        {"ChallengTimes", -2, "tries"},
        {"ChallengTimes", "x", "tries"},
        {"FreeLotteryCount", -1, "draws"},
        {"FreeLotteryCount", "1.5", "draws"},
        // A refill moment that does not read counts as long past: the free draws are back.
        {"restorefreeTime", "x", "refill"},
        {"restorefreeTime", 5, "refill"},
        // Counts beyond what the game can reach: a day's tries and draws, the last level.
        {"ChallengTimes", 5000, "fullTries"},
        {"FreeLotteryCount", 5000, "fullDraws"},
        {"levelId", -3, "levelId"},
        {"levelId", 0, "levelId"},
        {"levelId", -1, "levelId"},
        {"levelId", 5000, "lastLevel"},
        {"levelId", "9x", "levelId"},
        {"FuHuoPackage", INT_MAX, "revives"},
        {"FuHuoPackage", -7, "revives"},
        {"multiLevelId", -3, "multiLevelId"},
        {"multiLevelId", 0, "multiLevelId"},
        {"ChallengDistance", kNaN, "distance"},
        {"ChallengDistance", -5.0f, "distance"},
        {"ChallengDistance", "far", "distance"},
        {"up5RateSpeedTarget", "", "boost"},  // set below: an end in the year 2100
        {"PendingResultReward", "999999999999999999,999999999", "owed"},
        {"PendingResultReward", "5,0,ticket", "owed"},
        // A number is no "diamonds,coins", and diamonds owed are whole.
        {"PendingResultReward", 300, "owed"},
        {"PendingResultReward", "30.5,0", "owed"},
        {"OfflineRewardOwed", "1.7976931348623157e308", "owed"},
        {"OfflineRewardOwed", "lots", "owed"},
        {"OfflineRewardOwed", kNaN, "owed"},
        {"LotteryOwed", "x", "owed"},
        {"LotteryOwed", 7, "owed"},  // no prize kind
        {"LotteryOwed", 2.5f, "owed"},
    };
    const int64_t inYear2100 = engine::DateTime(2100, 1, 1, 0, 0, 0).Ticks();
    const std::string anHourAhead = std::to_string(engine::DateTime::Now().AddHours(1).Ticks());
    for (const Case& c : cases) {
        const std::string f = c.field;
        SCOPED_TRACE(std::string(c.key) + " = " + zorvan_test::Describe(c.stored));
        ProfileWorld world;
        PlayerPrefs::SetString("Zorvan_Coin", "321.5");
        PlayerPrefs::SetString("Zorvan_UserData", "7-1-2-9-6");
        PlayerPrefs::SetString("planeInfo", kGrid);
        PlayerPrefs::SetInt("maxCarLevel", 4);
        PlayerPrefs::SetInt("ChallengTimes", 2);
        PlayerPrefs::SetInt("FreeLotteryCount", 1);
        PlayerPrefs::SetInt("levelId", 9);
        PlayerPrefs::SetInt("multiLevelId", 60);
        PlayerPrefs::SetFloat("ChallengDistance", 80);
        if (f == "before") PlayerPrefs::SetString("lastTime", anHourAhead);
        if (f == "boost") {
            PlayerPrefs::SetString(c.key, std::to_string(inYear2100));
        } else {
            zorvan_test::Put(PlayerPrefs::Store(), c.key, c.stored);
        }
        const std::string stored = PlayerPrefs::Store().ValueText(c.key);
        engine::LogCapture log;
        world.AddGrid();
        GameData& data = world.AddProfile();
        world.AddHub();
        // The start pays what earlier runs left owed: the race hub on its first frame, the
        // offline check and the main screen (a lottery roll of 20 diamonds).
        auto payOwed = [] {
            OfflineRewardManager::Instance()->CheckOffLine();
            lottery::PayOwedPrize([](int, int) { return 68; });
        };
        world.Frames(1);
        payOwed();
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
        // However many entries are damaged, a key says so in a few lines.
        EXPECT_LE(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 4u);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << "no line says: " << c.log;
        }
        EXPECT_EQ(data.coinNum, f == "coin" ? 200 : 321.5);
        EXPECT_EQ(data.currentUserLevel, f == "level" ? 1 : 7);
        EXPECT_EQ(data.currentUserHadExp, f == "exp" ? 0 : 1);
        EXPECT_EQ(data.diamondsNum.ToString(), f == "diamonds" ? "0" : "9");
        EXPECT_EQ(data.currencyNum.ToString(), f == "currency" ? "0" : "2");
        EXPECT_EQ(data.planeNum, c.slots);
        EXPECT_EQ(world.Grid(), c.grid);
        // Every value not used as it stood, of whichever kind, is kept aside before the next
        // save replaces it (a boost's end is bounded in place).
        if (f != "boost") {
            EXPECT_EQ(PlayerPrefs::GetString(std::string(c.key) + ".damaged", "<none>"), stored);
        }
        if (f == "owed") {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "?"), "");
            // Cleared once logged: the next start finds nothing to pay or warn of.
            engine::LogCapture again;
            result_owed::PayOwed();
            payOwed();
            EXPECT_EQ(again.Count(engine::LogLevel::Warning), 0u);
            EXPECT_EQ(data.diamondsNum.ToString(), "9");
        }
        EXPECT_EQ(data.challengTimes, f == "tries" ? 0 : f == "fullTries" ? 3 : 2);
        EXPECT_EQ(data.freeLotteryCount, f == "draws"                        ? 0
                                         : f == "fullDraws" || f == "refill" ? 3
                                                                             : 1);
        if (f == "refill") {
            EXPECT_EQ(data.restorefreeTime, "");
        }
        EXPECT_EQ(data.currentLevelID, f == "levelId" ? 1 : f == "lastLevel" ? 3000 : 9);
        if (f == "revives") {
            EXPECT_EQ(PlayerPrefs::GetInt("FuHuoPackage"),
                      std::get<int>(c.stored) < 0 ? 0 : GameData::kMaxFreeRevives);
        }
        EXPECT_EQ(data.currentMultLevelID, f == "multiLevelId" ? 50 : 60);
        // Never below a car of the grid.
        const std::vector<int> cells = profile_text::ParseSlotRecord(c.grid);
        const int gridHighest = *std::max_element(cells.begin(), cells.end());
        EXPECT_EQ(data.maxCarLevel, f == "maxCarLevel" ? 3 : std::max(4, gridHighest));
        EXPECT_EQ(data.roadLength, f == "distance" ? 0 : 80);
        EXPECT_EQ(data.lastTime, f == "before" ? anHourAhead : "");
        const std::string today = profile_text::FormatDate(day_rule::Today());
        EXPECT_EQ(data.challengTimeStr, f == "day" ? today : "-");
        if (f == "day") {
            EXPECT_FALSE(data.IsSecondDay());
            EXPECT_EQ(PlayerPrefs::GetString("ChallengDayTime"), today);
        }
        if (f == "boost") {
            const std::optional<int64_t> end =
                profile_text::ParseTicks(PlayerPrefs::GetString(c.key));
            ASSERT_TRUE(end);
            const int64_t ahead = *end - engine::DateTime::Now().Ticks();
            EXPECT_LE(ahead, GameData::kMaxBoostAheadSeconds * GameData::kTicksPerSecond);
            EXPECT_GT(ahead, (GameData::kMaxBoostAheadSeconds - 60) * GameData::kTicksPerSecond);
        }
    }
}

// A profile whose rows say another kind than their values hold, as a hand or another program
// leaves them: what parses as its key's kind reads, and what does not is kept aside; a save never
// writes a new player's defaults over a record that did not read.
TEST(GameData, ValuesOfAnotherKindReadWhenTheyParseAndAreNeverLostToDefaults) {
    TempFolder folder;
    {
        auto store = engine::KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        store->SetInt("IsGuide", 1);
        // Numbers of another kind where the key holds one number.
        store->SetInt("Zorvan_Coin", 5000);
        store->SetInt("ChallengDistance", 80);
    }
    ASSERT_EQ(zorvan_test::RunSql(folder.Path() / engine::KeyValueStore::kFileName,
                                  "INSERT INTO prefs VALUES('Zorvan_UserData', 1, '5-3-0-100-7');"
                                  "INSERT INTO prefs VALUES('planeInfo', 0, '3-3-0-0-2-0-0');"
                                  "INSERT INTO prefs VALUES('levelId', 2, '30');"
                                  "INSERT INTO prefs VALUES('maxCarLevel', 2, ' 3 ');"
                                  "INSERT INTO prefs VALUES('multiLevelId', 2, 'fifty');"),
              "");
    {
        ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
        world.AddGrid();
        GameData& data = world.AddProfile();
        world.AddHub();
        world.Frames(15);
        EXPECT_EQ(data.currentUserLevel, 5);
        EXPECT_EQ(data.currentUserHadExp, 3);
        EXPECT_EQ(data.diamondsNum.ToString(), "100");
        EXPECT_EQ(world.Grid(), "3-3-0-0-2-0-0");
        EXPECT_EQ(data.currentLevelID, 30);
        EXPECT_EQ(data.maxCarLevel, 3);
        EXPECT_EQ(data.currentMultLevelID, 50);
        EXPECT_EQ(data.coinNum, 5000);
        EXPECT_EQ(data.roadLength, 80);
        data.OnApplicationQuit();
    }
    auto store = engine::KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Zorvan_UserData"), "5-3-0-100-7");
    EXPECT_EQ(store->GetString("planeInfo"), "3-3-0-0-2-0-0");
    EXPECT_EQ(store->GetInt("levelId"), 30);
    EXPECT_EQ(store->GetInt("maxCarLevel"), 3);
    EXPECT_EQ(store->GetString("multiLevelId.damaged"), "fifty");
    EXPECT_EQ(store->GetString("Zorvan_Coin"), "5000");
    EXPECT_FALSE(store->HasKey("Zorvan_Coin.damaged"));
}

// A profile record that did not read says nothing of the level: the grid keeps every stored car.
TEST(GameData, AProfileRecordOfAnotherKindKeepsEveryCar) {
    ProfileWorld world;
    PlayerPrefs::SetFloat("Zorvan_UserData", 5);
    PlayerPrefs::SetString("planeInfo", "3-3-3-3-3-3-3");
    world.AddGrid();
    GameData& data = world.AddProfile();
    world.AddHub();
    world.Frames(15);
    EXPECT_EQ(data.currentUserLevel, 1);
    EXPECT_EQ(world.Grid(), "3-3-3-3-3-3-3");
    EXPECT_EQ(PlayerPrefs::GetString("Zorvan_UserData.damaged"), "5");
}

// A purchase counter below 0 would make its cars nearly free: it counts as 0. One that does not
// read counts as 0 too; either is kept aside before the next purchase writes over it.
TEST(GameData, AStoredCountIsNeverBelowZero) {
    ProfileWorld world;
    PlayerPrefs::SetInt("CarBuyCount3", -40);
    engine::LogCapture log;
    EXPECT_EQ(GameData::StoredCount("CarBuyCount3"), 0);
    EXPECT_TRUE(log.Contains("CarBuyCount3"));
    GameData::AddStoredCount("CarBuyCount3");
    EXPECT_EQ(PlayerPrefs::GetInt("CarBuyCount3"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CarBuyCount3.damaged"), "-40");
    PlayerPrefs::SetString("CarBuyCount4", "seven");
    GameData::AddStoredCount("CarBuyCount4");
    EXPECT_EQ(PlayerPrefs::GetInt("CarBuyCount4"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("CarBuyCount4.damaged"), "seven");
    PlayerPrefs::SetInt("CarBuyCount3", INT_MAX);
    GameData::AddStoredCount("CarBuyCount3");
    EXPECT_EQ(PlayerPrefs::GetInt("CarBuyCount3"), INT_MAX);
}

TEST(GameData, NegativeAmountsAreNeverWrittenIntoTheRecord) {
    ProfileWorld world;
    GameData& data = world.AddProfile();
    data.diamondsNum = Dec("-30");
    data.currencyNum = Dec("-0.5");
    data.currentUserHadExp = -4;
    engine::LogCapture log;
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kUserData), "1-0-0-0-4");
    EXPECT_TRUE(log.Contains("negative"));
    data.coinNum = -1;
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "0");
}

// A coin total that overflowed is never stored: saved as anything it would be lost for good.
// The last valid total stays, in the store and in memory, with a log line.
TEST(GameData, ANonFiniteCoinTotalKeepsTheLastValidOne) {
    ProfileWorld world;
    PlayerPrefs::SetString(profile_keys::kCoin, "1234.5");
    GameData& data = world.AddProfile();
    for (const double broken :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        data.coinNum = broken;
        engine::LogCapture log;
        data.SaveData();
        EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "1234.5");
        EXPECT_EQ(data.coinNum, 1234.5);
        EXPECT_TRUE(log.Contains("last valid"));
        data.coinNum = broken;
        data.OutputCoin(Dec("1"));
        EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "1234.5");
    }
    data.coinNum = 99;
    data.SaveData();
    data.coinNum = std::numeric_limits<double>::infinity();
    data.SaveData();
    EXPECT_EQ(PlayerPrefs::GetString(profile_keys::kCoin), "99");
}

}  // namespace
}  // namespace game::testing
