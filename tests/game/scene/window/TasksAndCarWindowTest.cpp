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
#include "tests/support/SignedInToday.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// Two level-4 cars, the highest car 12, the daily merge task at 4 of 5 today.
void PrepareProfile(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    const engine::DateTime today = engine::DateTime::Today();
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    zorvan_test::SignedInToday(*store);
    store->SetString("Zorvan_Coin", "500000");
    store->SetString("Zorvan_UserData", "5-0-0-100-4");
    store->SetString("planeInfo", "4-4-3-0");
    store->SetInt("maxCarLevel", 12);
    store->SetString("missionData1", "4-0-0");
    store->SetString("missionDataSingle", std::to_string(today.Year()) + "," +
                                              std::to_string(today.Month()) + "," +
                                              std::to_string(today.Day()));
    store->Save();
}

// A merge completes the daily merge task, its claim pays 5000 coins and is stored; the car
// picker, dragged one car to the right, makes car 11 the race car.
TEST(TasksAndCarWindow, AClaimAndAnotherRaceCar) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zorvan_tasks_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PrepareProfile(dir / "profile");
    std::ofstream(dir / "script.txt") << zorvan_test::ScriptWithShotsIn(ZORVAN_TASKS_SCRIPT, dir);
    const std::string command = std::string(ZORVAN_EXE) + " --fixed-step --seed 3 --size " +
                                std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --profile " + (dir / "profile").string() + " --script " +
                                (dir / "script.txt").string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "run.log");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("everydtask1"), std::string::npos) << "the daily task was not claimed";
    EXPECT_NE(r.log.find("SelectCarPanel: race car 11"), std::string::npos) << r.log;
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("missionData1", ""), "5-1-1");
        EXPECT_GE(std::stod(store->GetString("Zorvan_Coin", "0")), 505000);
    }

    engine::Bitmap main;
    ASSERT_TRUE(engine::ReadPng((dir / "main-after.png").string(), main)) << r.log;
    ASSERT_EQ(main.width, kWidth);
    for (const char* shot : {"tasks-claimable", "tasks-claimed", "tasks-achievements",
                             "picker-open", "picker-chosen", "picker-locked"}) {
        engine::Bitmap popUp;
        ASSERT_TRUE(engine::ReadPng((dir / (std::string(shot) + ".png")).string(), popUp)) << shot;
        EXPECT_LT(zorvan_test::TopBrightness(popUp), zorvan_test::TopBrightness(main) * 0.8)
            << shot << " has no backdrop";
    }
    // ZORVAN_KEEP_SHOTS keeps the screenshots and logs, to look at them.
    if (!std::getenv("ZORVAN_KEEP_SHOTS")) std::filesystem::remove_all(dir);
}

}  // namespace
