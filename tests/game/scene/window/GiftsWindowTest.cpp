#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/window/PopUpShots.h"
#include "tests/support/SignedInToday.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr const char* kSeed = "32";

// The profile the script starts from: player level 2 two points below its level-up, five cells
// "1-1-10-10-2", the highest car 10, diamonds for the crit machine, one free gift car owed.
void PrepareProfile(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    zorvan_test::SignedInToday(*store);
    store->SetString("Zorvan_Coin", "100000000");
    store->SetString("Zorvan_UserData", "2-24-0-100-5");
    store->SetString("planeInfo", "1-1-10-10-2");
    store->SetInt("maxCarLevel", 10);
    store->SetString("FreeCarBoxes", "1");
    store->Save();
}

TEST(GiftsWindow, LevelUpGiftBoxNewCarUpgradeAndCritPopUps) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zorvan_gifts_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PrepareProfile(dir / "profile");
    std::ofstream(dir / "script.txt") << zorvan_test::ScriptWithShotsIn(ZORVAN_GIFTS_SCRIPT, dir);
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --seed " + kSeed + " --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --script " + (dir / "script.txt").string();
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
    for (const char* shot : {"level-up", "new-car", "crit-machine", "upgrade-offer", "crit"}) {
        engine::Bitmap popUp;
        ASSERT_TRUE(engine::ReadPng((dir / (std::string(shot) + ".png")).string(), popUp)) << shot;
        EXPECT_LT(zorvan_test::TopBrightness(popUp), zorvan_test::TopBrightness(after) * 0.8)
            << shot << " has no backdrop";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
