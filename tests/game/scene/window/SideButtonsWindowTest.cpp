#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/game/scene/SideButtonsProfile.h"
#include "tests/support/WindowRun.h"

namespace {

struct Case {
    int slots, width, height;
};

std::string Name(const Case& c) {
    return std::to_string(c.slots) + "-slots-" + std::to_string(c.width) + "x" +
           std::to_string(c.height);
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << Name(c);
}

class SideButtonsWindow : public ::testing::TestWithParam<Case> {};

// The script taps the centre of each side button and of the top bar's button, by its path:
// the tap goes to whatever is on top there, so a grid that covers a button takes its tap and
// the button's handler never runs.
TEST_P(SideButtonsWindow, EveryButtonAroundTheGridTakesItsTap) {
    const Case c = GetParam();
    const std::string run = "side_buttons_" + Name(c);
    const std::filesystem::path dir = zorvan_test::FreshRunDir(run);
    zorvan_test::PrepareSideButtonsProfile(dir / "profile", c.slots);
    std::string script = zorvan_test::ReadFile(ZORVAN_SIDE_BUTTONS_SCRIPT);
    const size_t at = script.find("screenshot ");
    ASSERT_NE(at, std::string::npos);
    script.insert(at + 11, (dir / "").string());
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        std::string(ZORVAN_EXE) + " --fixed-step --draw-shots-only --size " +
        std::to_string(c.width) + "x" + std::to_string(c.height) + " --profile " +
        (dir / "profile").string() + " --script " + (dir / "script.txt").string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    for (const char* handler :
         {"opens MoneyPanel", "opens SettingPanel", "the sign-in calendar", "opens TaskPanel",
          "the gift-code dialog", "opens TimePropPanel", "opens ShopPanel", "opens LotteryPanel",
          "opens UpSpeedPanel", "opens FastSpeedPanel", "opens SelectCarPanel"})
        EXPECT_NE(r.log.find(handler), std::string::npos) << handler << " did not run\n" << r.log;
    engine::Bitmap shot;
    ASSERT_TRUE(engine::ReadPng((dir / "main.png").string(), shot)) << r.log;
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/main, there named
    // main-<case>.png.
    zorvan_test::EndRun(dir, run);
}

// Every shape is hit-tested headless (SideButtonsHit, the same script); the window plays it for
// the widest grid on the wide screen, where the buttons sit closest to it.
INSTANTIATE_TEST_SUITE_P(Landscape, SideButtonsWindow, ::testing::Values(Case{12, 1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.slots); });

}  // namespace
