#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/SignedInToday.h"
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

// A player of level 20 with `slots` cars, the highest of level 12 (the income props' button is
// shown), past the consent screen and the merge tutorial.
void PrepareProfile(const std::filesystem::path& folder, int slots) {
    auto store = engine::KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    std::string cells;
    for (int i = 1; i <= slots; ++i)
        cells += (i > 1 ? "-" : "") + std::to_string(i);
    store->SetInt("FirstStart", 1);
    store->SetInt("IsGuide", 1);
    zorvan_test::SignedInToday(*store);
    store->SetString("Zorvan_Coin", "1234567");
    store->SetString("Zorvan_UserData", "20-10-0-500-" + std::to_string(slots));
    store->SetString("planeInfo", cells);
    store->SetInt("maxCarLevel", 12);
    store->Save();
}

class SideButtonsWindow : public ::testing::TestWithParam<Case> {};

// The script taps the centre of each side button and of the top bar's button, by its path:
// the tap goes to whatever is on top there, so a grid that covers a button takes its tap and
// the button's handler never runs.
TEST_P(SideButtonsWindow, EveryButtonAroundTheGridTakesItsTap) {
    const Case c = GetParam();
    const std::string run = "side_buttons_" + Name(c);
    const std::filesystem::path dir = zorvan_test::FreshRunDir(run);
    PrepareProfile(dir / "profile", c.slots);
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

INSTANTIATE_TEST_SUITE_P(Portrait, SideButtonsWindow,
                         ::testing::Values(Case{4, 450, 800}, Case{5, 450, 800}, Case{8, 450, 800},
                                           Case{12, 450, 800}),
                         [](const auto& info) { return std::to_string(info.param.slots); });
INSTANTIATE_TEST_SUITE_P(Landscape, SideButtonsWindow,
                         ::testing::Values(Case{4, 1280, 720}, Case{8, 1280, 720},
                                           Case{12, 1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.slots); });

}  // namespace
