#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/window/PopUpShots.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// The tutorial done and never signed in, 100 diamonds and two cars.
void PrepareProfile(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    store->SetString("Zorvan_Coin", "50000");
    store->SetString("Zorvan_UserData", "5-0-0-100-4");
    store->SetString("planeInfo", "5-6-0-0");
    store->SetInt("maxCarLevel", 6);
    store->Save();
}

TEST(LotteryWindow, SignInAtTheFirstStartOfADayADrawAndAnAirDrop) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zorvan_lottery_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PrepareProfile(dir / "profile");
    std::ofstream(dir / "script.txt") << zorvan_test::ScriptWithShotsIn(ZORVAN_LOTTERY_SCRIPT, dir);
    const std::string command = std::string(ZORVAN_EXE) + " --fixed-step --seed 3 --size " +
                                std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --profile " + (dir / "profile").string() + " --script " +
                                (dir / "script.txt").string();
    zorvan_test::WindowRun run = zorvan_test::RunInWindow(command, dir / "run.log");
    if (!run.skipReason.empty()) GTEST_SKIP() << run.skipReason;
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("no widget"), std::string::npos) << run.log;
    for (const char* event : {"sign", "diaturnz", "findairz", "diaairz"})
        EXPECT_NE(run.log.find(event), std::string::npos) << "no analytics " << event;

    engine::Bitmap banner;
    ASSERT_TRUE(engine::ReadPng((dir / "lottery-banner.png").string(), banner)) << run.log;
    ASSERT_EQ(banner.width, kWidth);
    for (const char* shot :
         {"signin", "signin-signed", "lottery-spin", "lottery-prize", "airdrop-offer"}) {
        engine::Bitmap popUp;
        ASSERT_TRUE(engine::ReadPng((dir / (std::string(shot) + ".png")).string(), popUp)) << shot;
        EXPECT_LT(zorvan_test::TopBrightness(popUp), zorvan_test::TopBrightness(banner) * 0.8)
            << shot << " has no backdrop";
    }
    // The stored profile after the run: a day signed, the diamonds spent and won.
    auto store = engine::KeyValueStore::Open(dir / "profile");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("QianDao", ""), "1,0,0,0,0,0,0");
    EXPECT_EQ(store->GetString("LotteryOwed", "x"), "");
    // ZORVAN_KEEP_SHOTS keeps the screenshots and logs, to look at them.
    if (!std::getenv("ZORVAN_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}

}  // namespace
