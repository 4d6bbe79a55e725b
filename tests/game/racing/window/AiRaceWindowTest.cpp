#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/WindowRun.h"

namespace {

// A small window of the phone's shape: the pictures need no more, and each costs less.
constexpr int kWidth = 270, kHeight = 480;

// Pixels of the player's yellow row in the ranked list.
int GoldPixels(const engine::Bitmap& a) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.Pixel(x, y);
            n += p[0] > 230 && p[1] > 170 && p[1] < 215 && p[2] < 40;
        }
    }
    return n;
}

// A race against AI cars from the main screen: the bot races a slow car against the field of
// level 30, the ranked result lists the finishers, the reward is collected and the run ends
// back on the main screen.
TEST(AiRaceWindow, ARaceAgainstAiCarsEndsInTheRankedResultAndBack) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("ai_window");
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --bot --bot-multi --level 30 --car 2 --bot-shots " +
        (dir / "ai").string() + " --script " + ZORVAN_AI_SCRIPT;
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_NE(r.log.find("finish time"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("排名："), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("bot: back on the main screen"), std::string::npos) << r.log;
    for (const char* shot : {"countdown", "drift", "finish", "main"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("ai-" + std::string(shot) + ".png"))) << shot;
    engine::Bitmap result;
    ASSERT_TRUE(engine::ReadPng((dir / "ai-result.png").string(), result)) << r.log;
    EXPECT_GT(GoldPixels(result), kWidth * kHeight / 120) << "the player's row in the list";
    zorvan_test::EndRun(dir, "ai_window");
}

}  // namespace
