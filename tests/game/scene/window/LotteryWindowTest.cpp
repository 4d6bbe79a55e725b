/*
 * Plays one scripted run of the game in a window on a prepared profile, then judges it by what the
 * run leaves behind: its log, its screenshots and the stored profile. The profile has to be
 * written before the start, and it is opened again once the run is over.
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

// The tutorial done and never signed in, 100 diamonds and two cars.
bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(
        folder,
        [](engine::KeyValueStore& store) {
            store.SetString("Zorvan_Coin", "50000");
            store.SetString("Zorvan_UserData", "5-0-0-100-4");
            // Cars 5 and 6 and two empty cells; the 6 agrees with maxCarLevel below.
            store.SetString("planeInfo", "5-6-0-0");
            store.SetInt("maxCarLevel", 6);
        },
        false);
}

TEST(LotteryWindow, SignInAtTheFirstStartOfADayADrawAndAnAirDrop) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("lottery_window");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    // The script is copied with the run folder put before each screenshot name, so the pictures
    // land where the checks below read them.
    const std::string command =
        zorvan_test::PlayCommand(ZORVAN_EXE, 3, kWidth, kHeight, dir / "profile",
                                 zorvan_test::WriteScriptIn(ZORVAN_LOTTERY_SCRIPT, dir));
    zorvan_test::WindowRun run = zorvan_test::RunInWindow(command, dir / "run.log");
    // Comes before the status check, so a run that could not take place counts as skipped and not
    // as failed.
    if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("no widget"), std::string::npos) << run.log;
    for (const char* event : {"sign", "diaturnz", "findairz", "diaairz"})
        EXPECT_NE(run.log.find(event), std::string::npos) << "no analytics " << event;

    engine::Bitmap banner;
    // The reference without a pop-up: each shot listed below must have a top band under 0.8 of
    // this one's brightness.
    ASSERT_TRUE(engine::ReadPng((dir / "lottery-banner.png").string(), banner)) << run.log;
    ASSERT_EQ(banner.width, kWidth);
    zorvan_test::ExpectBackdrops(
        dir, banner, {"signin", "signin-signed", "lottery-spin", "lottery-prize", "airdrop-offer"});
    // The stored profile after the run: a day signed, the diamonds spent and won.
    auto store = engine::KeyValueStore::Open(dir / "profile");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("QianDao", ""), "1,0,0,0,0,0,0");
    EXPECT_EQ(store->GetString("LotteryOwed", "x"), "");
    zorvan_test::EndRun(dir, "lottery_window");
}

}  // namespace
