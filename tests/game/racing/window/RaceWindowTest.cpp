#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/game/scene/window/PopUpShots.h"
#include "tests/support/Pictures.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

// A small window of the phone's shape: the pictures need no more, and each costs less.
constexpr int kWidth = 270, kHeight = 480;

// Pixels of the car's paint: the level-1 car is red (its icon's band).
int RedPixels(const engine::Bitmap& a) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.Pixel(x, y);
            n += p[0] > 150 && p[1] < 90 && p[2] < 90;
        }
    }
    return n;
}

// The first level race of a player past the tutorial (the consent screen still up), started from
// the main screen's start button and driven by the test driver to the finish; it pictures its
// countdown, its second drift, the finish and the result, collects the reward and is back on the
// main screen with it.
TEST(RaceWindow, TheBotDrivesTheFirstLevelRaceToTheFinish) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("race_window");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile", false));
    const std::string command = std::string(ZORVAN_EXE) +
                                " --fixed-step --draw-shots-only --size " + std::to_string(kWidth) +
                                "x" + std::to_string(kHeight) + " --profile " +
                                (dir / "profile").string() + " --bot --bot-shots " +
                                (dir / "race").string() + " --script " + ZORVAN_SCRIPT;
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("finish time"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("bot: back on the main screen, 10 diamonds collected"), std::string::npos)
        << r.log;
    for (const char* shot : {"countdown", "result", "main"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("race-" + std::string(shot) + ".png"))) << shot;
    engine::Bitmap drift, finish;
    ASSERT_TRUE(engine::ReadPng((dir / "race-drift.png").string(), drift)) << r.log;
    ASSERT_TRUE(engine::ReadPng((dir / "race-finish.png").string(), finish)) << r.log;
    ASSERT_EQ(drift.width, kWidth);
    ASSERT_EQ(finish.height, kHeight);
    EXPECT_GT(RedPixels(drift), kWidth * kHeight / 1200) << "the car in the drift picture";
    EXPECT_GT(RedPixels(finish), kWidth * kHeight / 1200) << "the car in the finish picture";
    EXPECT_GT(zorvan_test::ChangedPixels(drift, finish), kWidth * kHeight / 20)
        << "the world moved on";
    zorvan_test::EndRun(dir, "race_window");
}

// A race the car is first left to crash in: the revive offer is taken (an ad, which pays
// at once on the desktop), the countdown runs again and the bot drives on to the finish.
TEST(RaceWindow, ACrashIsRevivedByTheOfferAndTheRaceFinishes) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("revive_window");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile", false));
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --bot --level 45 --car 10 --bot-crash --bot-shots " +
        (dir / "race").string() + " --script " + ZORVAN_REVIVE_SCRIPT;
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("finish time"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("revives 1"), std::string::npos) << r.log;
    engine::Bitmap offer;
    ASSERT_TRUE(engine::ReadPng((dir / "race-revive.png").string(), offer)) << r.log;
    zorvan_test::EndRun(dir, "revive_window");
}

// A new player's tutorial, played as the script says: the two screens, the tutorial race
// driven by the test driver, its result, the guided buy and the guided merge that ends the
// tutorial for good.
TEST(RaceWindow, ANewPlayerGoesThroughTheTutorialRaceAndTheMergeTutorial) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("tutorial_window");
    const std::filesystem::path script = dir / "tutorial.script";
    std::ofstream(script) << zorvan_test::ScriptWithShotsIn(ZORVAN_TUTORIAL_SCRIPT, dir);
    const std::string command = std::string(ZORVAN_EXE) +
                                " --fixed-step --draw-shots-only --size " + std::to_string(kWidth) +
                                "x" + std::to_string(kHeight) + " --profile " +
                                (dir / "profile").string() + " --bot --script " + script.string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("finish time"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Merge tutorial done"), std::string::npos) << r.log;
    for (const char* shot : {"1-welcome", "2-controls", "3-hold-hint", "4-release-hint",
                             "5-merge-buy", "6-merge-drag", "7-done"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / ("tutorial-" + std::string(shot) + ".png")))
            << shot;
    }
    auto store = engine::KeyValueStore::Open(dir / "profile");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("IsGuide", 0), 1);
    EXPECT_EQ(store->GetInt("levelId", 0), 2);
    zorvan_test::EndRun(dir, "tutorial_window");
}

// Level race 5 twice in one run: the night race, then the replay in the rain (the next weather
// of the cycle). Both results ask the ad pacing at level 5: the first is refused by the
// interval, the second shows an interstitial; each win is collected.
TEST(RaceWindow, AReplayedFifthRaceGetsTheRainAndItsResultAnInterstitial) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("two_races");
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --bot --level 5 --car 10 --bot-races 2 --bot-shots " +
        (dir / "race").string() + " --script " + ZORVAN_TWO_RACES_SCRIPT;
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    const std::string collected = "bot: back on the main screen, 10 diamonds collected";
    const size_t night = r.log.find("5cieshu 1");
    const size_t refused = r.log.find("每2关展示一次广告");
    const size_t first = r.log.find(collected);
    const size_t rain = r.log.find("5cieshu 2");
    const size_t shown = r.log.find("RuxAds.ShowNormal");
    const size_t second = r.log.find(collected, first + 1);
    ASSERT_NE(second, std::string::npos) << r.log;
    EXPECT_LT(night, refused) << r.log;
    EXPECT_LT(refused, first) << r.log;
    EXPECT_LT(first, rain) << r.log;
    EXPECT_LT(rain, shown) << r.log;
    EXPECT_LT(shown, second) << r.log;
    for (const char* shot : {"drift", "result", "drift2", "result2", "main2"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("race-" + std::string(shot) + ".png"))) << shot;
    zorvan_test::EndRun(dir, "two_races");
}

// The revive package and the challenge ticket open over the main screen, each darkening it
// behind its card, and close by their buttons.
TEST(RaceWindow, TheRacePopUpsOpenAndCloseOverTheMainScreen) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("race_popups");
    const std::filesystem::path script = dir / "popups.script";
    std::ofstream(script) << zorvan_test::ScriptWithShotsIn(ZORVAN_POPUPS_SCRIPT, dir);
    const std::string command = std::string(ZORVAN_EXE) +
                                " --fixed-step --draw-shots-only --size " + std::to_string(kWidth) +
                                "x" + std::to_string(kHeight) + " --profile " +
                                (dir / "profile").string() + " --script " + script.string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no panel"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    engine::Bitmap package, ticket, closed;
    ASSERT_TRUE(engine::ReadPng((dir / "revive-package.png").string(), package)) << r.log;
    ASSERT_TRUE(engine::ReadPng((dir / "challenge-ticket.png").string(), ticket)) << r.log;
    ASSERT_TRUE(engine::ReadPng((dir / "popups-closed.png").string(), closed)) << r.log;
    const double open = zorvan_test::TopBrightness(closed);
    EXPECT_LT(zorvan_test::TopBrightness(package), open * 0.6);
    EXPECT_LT(zorvan_test::TopBrightness(ticket), open * 0.6);
    zorvan_test::EndRun(dir, "race_popups");
}

}  // namespace
