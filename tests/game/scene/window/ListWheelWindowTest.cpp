#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450;
// A notch of the wheel moves a list 80 canvas units: 50 pixels of the 450 x 800 window.
constexpr int kNotch = 50;

// The last screenshot before the driver's note `step`.
engine::Bitmap ShotBefore(const std::string& log, const std::string& step) {
    engine::Bitmap shot;
    const std::string file = zorvan_test::LastShotBefore(log, step);
    if (!file.empty()) engine::ReadPng(file, shot);
    return shot;
}

// Pixels of the inside of a list (window pixels) that differ between `a` at row y and `b` at row
// y + `shift`, as a share of those compared.
double Mismatch(const engine::Bitmap& a, const engine::Bitmap& b, int shift) {
    long differ = 0, all = 0;
    for (int y = 230; y + shift < 720; ++y) {
        for (int x = 50; x < 400; ++x, ++all) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
            const size_t j = (static_cast<size_t>(y + shift) * b.width + x) * 4;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a.rgba[i + c] - b.rgba[j + c]) > 8) {
                    ++differ;
                    break;
                }
            }
        }
    }
    return all ? static_cast<double>(differ) / static_cast<double>(all) : 1;
}

// The lists of the task panel and the car shop take a real mouse wheel: each notch moves the
// list under the pointer by one step, down and back up.
TEST(ListWheelWindow, TheWheelScrollsTheTaskAndShopLists) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const std::filesystem::path dir = zorvan_test::FreshRunDir("list_wheel");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile"));
    zorvan_test::WindowRun r = zorvan_test::RunDriver(ZORVAN_WHEEL_DRIVER, ZORVAN_EXE, dir, 120);
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("the back key did not end the game"), std::string::npos) << r.log;

    struct Step {
        const char* before;
        const char* after;
        int shift;  // pixels the list moved up
    };
    for (const Step& s : {Step{"after opening the achievements", "after three notches down", 3},
                          Step{"after three notches down", "after one notch up", -1},
                          Step{"after opening the shop", "after three notches down the cars", 3},
                          Step{"after the cards", "after two notches down the cards", 2}}) {
        SCOPED_TRACE(s.after);
        const engine::Bitmap before = ShotBefore(r.log, s.before);
        const engine::Bitmap after = ShotBefore(r.log, s.after);
        ASSERT_EQ(before.width, kWidth) << r.log;
        ASSERT_EQ(after.width, kWidth) << r.log;
        EXPECT_GT(Mismatch(after, before, 0), 0.05) << "the list did not move";
        // What showed lower down now shows higher up by the notches turned.
        if (s.shift > 0) {
            EXPECT_LT(Mismatch(after, before, s.shift * kNotch), 0.01);
        } else {
            EXPECT_LT(Mismatch(before, after, -s.shift * kNotch), 0.01);
        }
    }
    zorvan_test::EndRun(dir, "list_wheel");
}

}  // namespace
