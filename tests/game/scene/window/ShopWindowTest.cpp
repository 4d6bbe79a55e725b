/*
 * Plays two scripts one after the other on the same profile, so the second run starts from what
 * the first one stored. Between them the stored time of the last save is moved back, which makes
 * the second start look like a return after an absence. The screenshots are compared only after
 * both runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/window/PopUpShots.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// The profile of the first run: highest car 10 with three cars on a grid of four cells, coins for a
// card, 100 diamonds for the boost and an income prop.
bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(folder, [](engine::KeyValueStore& store) {
        store.SetString("Zorvan_Coin", "500000000");
        store.SetString("Zorvan_UserData", "5-0-0-100-4");
        // The 0 is the free fourth cell; the first car, 10, agrees with maxCarLevel below.
        store.SetString("planeInfo", "10-9-8-0");
        store.SetInt("maxCarLevel", 10);
    });
}

// The last save two hours before now, as if the game had been closed that long.
void TwoHoursAway(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    // A failed ASSERT leaves only this helper, not the test that calls it.
    ASSERT_TRUE(store);
    // Counted in ticks, as the stored value is: at 15:00 this gives 13:00 of the same day.
    const int64_t back = engine::DateTime::Now().Ticks() - 2 * engine::TimeSpan::kTicksPerHour;
    store->SetString("lastTime", std::to_string(back));
    store->Save();
}

TEST(ShopWindow, ShopBoostPropsThenOfflineIncomeAfterARestart) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("shop_window");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    // The name keeps the runs apart in the shared folder: "shop" gives shop.txt and shop.log,
    // "offline" gives offline.txt and offline.log.
    auto run = [&](const char* scriptFile, const std::string& name) {
        const std::string command =
            zorvan_test::PlayCommand(ZORVAN_EXE, 7, kWidth, kHeight, dir / "profile",
                                     zorvan_test::WriteScriptIn(scriptFile, dir, name));
        return zorvan_test::RunInWindow(command, dir / (name + ".log"));
    };
    zorvan_test::WindowRun first = run(ZORVAN_SHOP_SCRIPT, "shop");
    if (!first.skipReason.empty()) GTEST_SKIP() << first.skipReason;
    ASSERT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(first.log.find("no widget"), std::string::npos) << first.log;
    EXPECT_NE(first.log.find("diaspeedz"), std::string::npos) << "no boost bought";

    // Has to stand between the runs: the first has ended, and the second reads the changed time
    // when it starts.
    TwoHoursAway(dir / "profile");
    zorvan_test::WindowRun second = run(ZORVAN_OFFLINE_SCRIPT, "offline");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(second.log.find("no widget"), std::string::npos) << second.log;
    EXPECT_NE(second.log.find("downprofit1"), std::string::npos) << "no offline income collected";

    engine::Bitmap main;
    ASSERT_TRUE(engine::ReadPng((dir / "main-boost.png").string(), main)) << first.log;
    ASSERT_EQ(main.width, kWidth);
    // One picture of the main screen serves as the bright reference for all five pop-ups, as both
    // scripts write their shots into this folder.
    zorvan_test::ExpectBackdrops(dir, main,
                                 {"shop-cars", "shop-cards", "boost", "props", "offline"});
    zorvan_test::EndRun(dir, "shop_window");
}

}  // namespace
