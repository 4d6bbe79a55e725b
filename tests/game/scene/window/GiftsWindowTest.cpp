#include <gtest/gtest.h>
#include <unistd.h>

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
constexpr int kSeed = 32;

// The profile the script starts from: player level 2 two points below its level-up, five cells
// "1-1-10-10-2", the highest car 10, diamonds for the crit machine, one free gift car owed.
bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(folder, [](engine::KeyValueStore& store) {
        store.SetString("Zorvan_Coin", "100000000");
        store.SetString("Zorvan_UserData", "2-24-0-100-5");
        store.SetString("planeInfo", "1-1-10-10-2");
        store.SetInt("maxCarLevel", 10);
        store.SetString("FreeCarBoxes", "1");
    });
}

TEST(GiftsWindow, LevelUpGiftBoxNewCarUpgradeAndCritPopUps) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("gifts_window");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    const std::string command =
        zorvan_test::PlayCommand(ZORVAN_EXE, kSeed, kWidth, kHeight, dir / "profile",
                                 zorvan_test::WriteScriptIn(ZORVAN_GIFTS_SCRIPT, dir));
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    // Every tap found its control: each pop-up the script closes was open. A change of the
    // game's draws that moves the crit or the upgrade offer away needs another seed.
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("暴击车辆："), std::string::npos) << "no crit merge; try another seed";

    engine::Bitmap after;
    ASSERT_TRUE(engine::ReadPng((dir / "main-after.png").string(), after)) << r.log;
    ASSERT_EQ(after.width, kWidth);
    zorvan_test::ExpectBackdrops(dir, after,
                                 {"level-up", "new-car", "crit-machine", "upgrade-offer", "crit"});
    zorvan_test::EndRun(dir, "gifts_window");
}

}  // namespace
