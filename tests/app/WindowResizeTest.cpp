#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tests/support/Pictures.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

// The share of pixels that differ clearly between two pictures of one size.
double Differs(const engine::Bitmap& a, const engine::Bitmap& b) {
    return zorvan_test::ChangedPixels(a, b) / (static_cast<double>(a.width) * a.height);
}

struct Screen {
    const char* name;
    bool consent;  // the player has given consent: the main screen, else the consent screen
};

void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name;
}

class WindowResize : public ::testing::TestWithParam<Screen> {};

// The window is resized larger and back, then F11 switches the full screen on and off (under a
// virtual X server without a window manager the window keeps its size, whatever the game asked
// for). After each step what the screen shows of the window, once it settled, is the picture a
// game started afresh at that size shows: nothing stale, offset or cut at the old size; and the
// game is still running to take the back key.
TEST_P(WindowResize, EachSettledWindowShowsWhatAFreshStartAtItsSizeShows) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const Screen screen = GetParam();
    const std::string name = std::string("window_resize_") + screen.name;
    const std::filesystem::path dir = zorvan_test::FreshRunDir(name);
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile", screen.consent));
    // Each fresh start begins where the resized run began, on a profile of its own.
    std::filesystem::copy(dir / "profile", dir / "start_profile",
                          std::filesystem::copy_options::recursive);
    std::ofstream(dir / "shots.script")
        << "wait 0.5\nscreenshot " << (dir / "start.png").string() << "\n";
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(
        "sh " ZORVAN_RESIZE_DRIVER " " ZORVAN_EXE " " + dir.string() + " " ZORVAN_GRAB,
        dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << "the game did not end by the back key:\n" << r.log;

    const std::vector<std::string> steps = {"start", "larger", "back", "full_screen", "windowed"};
    std::map<std::pair<int, int>, engine::Bitmap> fresh;
    for (const std::string& step : steps) {
        engine::Bitmap shown;
        ASSERT_TRUE(engine::ReadPng((dir / (step + ".png")).string(), shown))
            << "no picture of the window after " << step << ":\n"
            << r.log;
        const std::pair<int, int> size{shown.width, shown.height};
        if (!fresh.contains(size)) {
            const std::filesystem::path at =
                dir / ("fresh_" + std::to_string(size.first) + "x" + std::to_string(size.second));
            std::filesystem::create_directories(at);
            std::filesystem::copy(dir / "start_profile", at / "profile",
                                  std::filesystem::copy_options::recursive);
            const zorvan_test::WindowRun start = zorvan_test::RunInWindow(
                zorvan_test::ScriptCommand(ZORVAN_EXE, "wait 2\nscreenshot fresh.png\nquit\n", at,
                                           size.first, size.second),
                at / "log.txt");
            ASSERT_EQ(start.status, 0) << start.log;
            ASSERT_TRUE(engine::ReadPng((at / "fresh.png").string(), fresh[size])) << start.log;
            std::filesystem::copy_file(at / "fresh.png", dir / ("fresh_" + step + ".png"));
        }
        const engine::Bitmap& want = fresh[size];
        ASSERT_EQ(want.width, shown.width);
        ASSERT_EQ(want.height, shown.height);
        // The main screen moves on meanwhile (its counters, a hint that comes up after some
        // seconds): about 1 % of the pixels. A picture left at the old size differs in 40 %.
        EXPECT_LT(Differs(shown, want), 0.02)
            << "after " << step << " at " << shown.width << "x" << shown.height;
    }
    zorvan_test::EndRun(dir, name);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowResize,
                         ::testing::Values(Screen{"ConsentScreen", false},
                                           Screen{"MainScreen", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
