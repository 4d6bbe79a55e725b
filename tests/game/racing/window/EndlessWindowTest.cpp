#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/SignedInToday.h"
#include "tests/support/WindowRun.h"

namespace {

// A small window of the phone's shape: the pictures need no more, and each costs less.
constexpr int kWidth = 270, kHeight = 480;

// A player past the consent and the tutorial, on level race 30, and a grid that earns coins
// (so a coin on the road is worth something). The first start of a day gives three tickets.
void PrepareProfile(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    zorvan_test::SignedInToday(*store);
    store->SetInt("levelId", 30);
    store->SetString("Zorvan_Coin", "1000");
    store->SetString("Zorvan_UserData", "5-0-0-20-6");
    store->SetString("planeInfo", "8-8-6-6-4-2");
    store->SetInt("maxCarLevel", 8);
    store->Save();
}

// Pixels of the yellow strip under the HUD's texts and of the result's orange collect button.
int Orange(const engine::Bitmap& a) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.Pixel(x, y);
            n += p[0] > 220 && p[1] > 110 && p[1] < 190 && p[2] < 80;
        }
    }
    return n;
}

// The challenge button of the main screen starts an endless run; the test driver drives the
// streamed road for a minute, lets go, the car runs off and the challenge result is collected.
TEST(EndlessWindow, AChallengeFromTheMainScreenEndsOnItsResult) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("endless_window");
    PrepareProfile(dir / "profile");
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --seed 5 --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --bot --endless --minutes 1 --bot-shots " +
        (dir / "endless").string() + " --script " + ZORVAN_ENDLESS_SCRIPT;
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("bot: back on the main screen"), std::string::npos) << r.log;
    for (const char* shot : {"countdown", "drift", "result", "main"}) {
        engine::Bitmap picture;
        ASSERT_TRUE(
            engine::ReadPng((dir / ("endless-" + std::string(shot) + ".png")).string(), picture))
            << shot << "\n"
            << r.log;
        EXPECT_EQ(picture.width, kWidth);
    }
    engine::Bitmap result;
    ASSERT_TRUE(engine::ReadPng((dir / "endless-result.png").string(), result));
    EXPECT_GT(Orange(result), kWidth * kHeight / 180) << "the collect button";
    // A ticket was taken and the run's distance stored as the best.
    auto store = engine::KeyValueStore::Open(dir / "profile");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("ChallengTimes", -1), 2);
    EXPECT_GT(store->GetFloat("ChallengDistance", 0), 500);
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/endless.
    zorvan_test::EndRun(dir, "endless_window");
}

}  // namespace
