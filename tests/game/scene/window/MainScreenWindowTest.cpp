#include <gtest/gtest.h>
#include <unistd.h>
#include "tests/support/WindowRun.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Bitmap.h"
#include "tests/support/Pictures.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr float kScale = kWidth / 720.0f;

// Pixels of a canvas rectangle (720 x 1280 units, from the top left) that differ between two
// screenshots.
int ChangedPixels(const engine::Bitmap& a, const engine::Bitmap& b, float x, float y, float w,
                  float h) {
    int n = 0;
    for (int py = static_cast<int>(y * kScale); py < static_cast<int>((y + h) * kScale); ++py) {
        for (int px = static_cast<int>(x * kScale); px < static_cast<int>((x + w) * kScale); ++px) {
            n += zorvan_test::ClearlyDiffer(a.Pixel(px, py), b.Pixel(px, py));
        }
    }
    return n;
}

// The scenario script run in the window: screenshots before the merge and after 30 s of
// income, kept in a folder named after the process so side-by-side runs do not meet.
TEST(MainScreenWindow, CountersAndGridChangeBetweenTheScreenshots) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("main_window");
    std::string script = zorvan_test::ReadFile(ZORVAN_SCRIPT);
    for (size_t at = script.find("screenshot "); at != std::string::npos;
         at = script.find("screenshot ", at + 1)) {
        script.insert(at + 11, (dir / "").string());
    }
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --seed 1 --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
        (dir / "profile").string() + " --script " + (dir / "script.txt").string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    const std::string& log = r.log;
    // The main screen writes this line whenever it refreshes its challenge button: without it the
    // executable did not run the game scene.
    ASSERT_NE(log.find("更新挑战按钮"), std::string::npos) << "no main screen in the run:\n" << log;
    engine::Bitmap before, after;
    ASSERT_TRUE(engine::ReadPng((dir / "main-before-merge.png").string(), before)) << log;
    ASSERT_TRUE(engine::ReadPng((dir / "main-after-merge.png").string(), after)) << log;
    ASSERT_EQ(before.width, kWidth);
    ASSERT_EQ(after.height, kHeight);
    // The coin counter and the income per second changed; the grid shows the merged car.
    EXPECT_GT(ChangedPixels(before, after, 90, 30, 230, 60), 50) << "coin counter";
    EXPECT_GT(ChangedPixels(before, after, 140, 160, 300, 40), 20) << "income per second";
    EXPECT_GT(ChangedPixels(before, after, 140, 270, 440, 560), 500) << "merge grid";
    zorvan_test::EndRun(dir, "main_window");
}

}  // namespace
