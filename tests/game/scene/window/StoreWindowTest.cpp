/*
 * Plays the game executable twice on one saved profile to check that a month card pays on the day
 * it is bought and again on the next. PrepareProfile fills the store before the first run, each
 * run gets its own script, log and clock, and Stored reads back what the process left in the
 * folder. The runs share that folder, so their order matters: the second starts from the 140
 * diamonds the first one saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/window/PopUpShots.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(
        folder,
        [](engine::KeyValueStore& store) {
            // Signed in on the first run's day (the --clock below), so the calendar stays shut
            // then.
            store.SetString("QianDao", "1,0,0,0,0,0,0");
            store.SetString("QianDaoTime", "2026,12,18");
            store.SetString("Zorvan_Coin", "5000");
            store.SetString("Zorvan_UserData", "5-0-0-100-4");
            store.SetString("planeInfo", "5-4-3-0");
            store.SetInt("maxCarLevel", 5);
        },
        false);
}

// Opens the store anew at each call, so it sees what the finished run wrote. A folder that cannot
// be opened gives an empty text, which fails the comparison instead of crashing the test.
std::string Stored(const std::filesystem::path& folder, const char* key) {
    auto store = engine::KeyValueStore::Open(folder);
    return store ? store->GetString(key) : "";
}

TEST(StoreWindow, AMonthCardBoughtInTheStorePaysAgainAtTheNextDaysStart) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("store_window");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    auto run = [&](const char* scriptFile, const std::string& name, const char* clock) {
        const std::string command =
            zorvan_test::PlayCommand(ZORVAN_EXE, 3, kWidth, kHeight, dir / "profile",
                                     zorvan_test::WriteScriptIn(scriptFile, dir, name), clock);
        return zorvan_test::RunInWindow(command, dir / (name + ".log"));
    };
    zorvan_test::WindowRun first = run(ZORVAN_STORE_SCRIPT, "store", "2026/12/18 21:00:00");
    if (!first.skipReason.empty()) GTEST_SKIP() << first.skipReason;
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(first.log.find("no widget"), std::string::npos) << first.log;
    EXPECT_EQ(Stored(dir / "profile", "BuyMonthCardTime"), "2026/12/18 21:00:02");
    // The fourth field held 100, and the purchase day adds 40 to make 140; the next day's run adds
    // 40 more for 180.
    EXPECT_EQ(Stored(dir / "profile", "Zorvan_UserData"), "5-0-0-140-4");
    // The purchase day is paid: a second start that day pays nothing more.
    EXPECT_EQ(first.log.find("Daily diamonds"), std::string::npos) << first.log;

    zorvan_test::WindowRun second = run(ZORVAN_NEXT_DAY_SCRIPT, "next-day", "2026/12/19 9:00:00");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_NE(second.log.find("今日会员奖励40钻石已到账"), std::string::npos) << second.log;
    // Midnight of the paid day is stored, not the 9:00 at which the run started.
    EXPECT_EQ(Stored(dir / "profile", "MonthCardUserGetDiamondsRewardTimes"), "2026/12/19 0:00:00");
    EXPECT_EQ(Stored(dir / "profile", "Zorvan_UserData"), "5-0-0-180-4");

    for (const char* shot : {"store", "store-card", "next-day"}) {
        engine::Bitmap picture;
        ASSERT_TRUE(engine::ReadPng((dir / (std::string(shot) + ".png")).string(), picture))
            << shot;
        EXPECT_EQ(picture.width, kWidth) << shot;
    }
    zorvan_test::EndRun(dir, "store_window");
}

}  // namespace
