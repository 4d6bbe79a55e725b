/*
 * Drives one windowed run that merges two cars, claims the finished daily task and picks another
 * race car, then checks the log, the saved store and the pictures. The profile is prepared so that
 * a single merge is enough to finish the task. The store is read back only after the process has
 * ended, as the game itself writes to that folder.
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

// Two level-4 cars, the highest car 12, the daily merge task at 4 of 5 today.
bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(folder, [](engine::KeyValueStore& store) {
        // The command below passes no clock, so the saved mission date is built from today's date;
        // year, month and day are joined by commas without zero padding, as to_string gives them.
        const engine::DateTime today = engine::DateTime::Today();
        store.SetString("Zorvan_Coin", "500000");
        store.SetString("Zorvan_UserData", "5-0-0-100-4");
        store.SetString("planeInfo", "4-4-3-0");
        store.SetInt("maxCarLevel", 12);
        store.SetString("missionData1", "4-0-0");
        store.SetString("missionDataSingle", std::to_string(today.Year()) + "," +
                                                 std::to_string(today.Month()) + "," +
                                                 std::to_string(today.Day()));
    });
}

// A merge completes the daily merge task, its claim pays 5000 coins and is stored; the car
// picker, dragged one car to the right, makes car 11 the race car.
TEST(TasksAndCarWindow, AClaimAndAnotherRaceCar) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("tasks_window");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    const std::string command =
        zorvan_test::PlayCommand(ZORVAN_EXE, 3, kWidth, kHeight, dir / "profile",
                                 zorvan_test::WriteScriptIn(ZORVAN_TASKS_SCRIPT, dir));
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "run.log");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("everydtask1"), std::string::npos) << "the daily task was not claimed";
    EXPECT_NE(r.log.find("SelectCarPanel: race car 11"), std::string::npos) << r.log;
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        // The count has gone from 4 to 5 with the merge, and the two zeros are ones after the
        // claim.
        EXPECT_EQ(store->GetString("missionData1", ""), "5-1-1");
        // A lower bound: 500000 saved coins plus the 5000 claimed, so coins gained in some other
        // way during the run do not fail it.
        EXPECT_GE(std::stod(store->GetString("Zorvan_Coin", "0")), 505000);
    }

    engine::Bitmap main;
    ASSERT_TRUE(engine::ReadPng((dir / "main-after.png").string(), main)) << r.log;
    ASSERT_EQ(main.width, kWidth);
    zorvan_test::ExpectBackdrops(dir, main,
                                 {"tasks-claimable", "tasks-claimed", "tasks-achievements",
                                  "picker-open", "picker-chosen", "picker-locked"});
    zorvan_test::EndRun(dir, "tasks_window");
}

}  // namespace
