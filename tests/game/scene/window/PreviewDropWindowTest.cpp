#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/Pictures.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

// Two level-4 cars and a level-3 one in the grid; the race car is the highest car, 12.
bool PrepareProfile(const std::filesystem::path& folder) {
    return zorvan_test::PrepareReturningPlayerWith(folder, [](engine::KeyValueStore& store) {
        store.SetString("Zorvan_Coin", "500000");
        store.SetString("Zorvan_UserData", "5-0-0-100-4");
        store.SetString("planeInfo", "4-4-3-0");
        store.SetInt("maxCarLevel", 12);
    });
}

struct Box {
    int x0, y0, x1, y1;
};
// Window pixels of the 450 x 800 window: the level-3 car's cell, the car in the garage
// preview's window, the car choice's car.
constexpr Box kCell{110, 290, 215, 390}, kPreview{140, 440, 310, 512}, kChoice{30, 230, 420, 450};

// The last screenshot before the driver's note `step`.
engine::Bitmap ShotBefore(const std::string& log, const std::string& step) {
    engine::Bitmap shot;
    const std::string file = zorvan_test::LastShotBefore(log, step);
    if (!file.empty()) engine::ReadPng(file, shot);
    return shot;
}

template <class Test>
int Count(const engine::Bitmap& a, Box b, Test test) {
    int n = 0;
    if (a.width < b.x1 || a.height < b.y1) return -1;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            n += test(a.Pixel(x, y), x, y);
    return n;
}

// Pixels of `b` that differ clearly between two pictures, as a share of the box.
double Changed(const engine::Bitmap& a, const engine::Bitmap& c, Box b) {
    const int n = Count(a, b, [&](const uint8_t* p, int x, int y) {
        return zorvan_test::ClearlyDiffer(p, c.Pixel(x, y));
    });
    return static_cast<double>(n) / ((b.x1 - b.x0) * (b.y1 - b.y0));
}

// The grid cars' red paint, opaque (a lifted car's cell shows it faded).
int Red(const engine::Bitmap& a, Box b) {
    return Count(a, b,
                 [](const uint8_t* p, int, int) { return p[0] > 150 && p[1] < 70 && p[2] < 70; });
}

// Pixels far from the showroom's pale backdrop, floor and stage: the car and its shadow.
int NotShowroom(const engine::Bitmap& a, Box b) {
    return Count(a, b, [](const uint8_t* p, int, int) { return p[0] + p[1] + p[2] < 450; });
}

// A car let go on the bare ground goes back to its cell and the race car stays (the preview
// shows the same car, the car choice opens on it); let go on the preview's window, it becomes
// the race car and the preview shows it.
TEST(PreviewDropWindow, OnlyThePreviewTakesADroppedCar) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const std::filesystem::path dir = zorvan_test::FreshRunDir("preview_drop");
    ASSERT_TRUE(PrepareProfile(dir / "profile"));
    zorvan_test::WindowRun r = zorvan_test::RunDriver(ZORVAN_DROP_DRIVER, ZORVAN_EXE, dir, 160);
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << r.log;

    const engine::Bitmap main = ShotBefore(r.log, "after the main screen");
    const engine::Bitmap lifted = ShotBefore(r.log, "holding over the bare ground");
    const engine::Bitmap bare = ShotBefore(r.log, "after a drop on the bare ground");
    const engine::Bitmap choiceBare =
        ShotBefore(r.log, "after opening the car choice after the bare ground");
    const engine::Bitmap dropped = ShotBefore(r.log, "after a drop on the preview");
    const engine::Bitmap choiceDropped =
        ShotBefore(r.log, "after opening the car choice after the preview");
    for (const engine::Bitmap* shot :
         {&main, &lifted, &bare, &choiceBare, &dropped, &choiceDropped})
        ASSERT_EQ(shot->width, 450) << r.log;

    EXPECT_GT(NotShowroom(main, kPreview), 1500) << "the preview car shows";
    EXPECT_LT(Red(lifted, kCell), Red(main, kCell) / 2) << "the car was picked up";
    EXPECT_GT(Red(bare, kCell), Red(main, kCell) * 4 / 5) << "the car is back in its cell";
    // The spinning wheels change a few pixels from picture to picture; another car many more.
    const double stayed = Changed(main, bare, kPreview), swapped = Changed(bare, dropped, kPreview);
    EXPECT_LT(stayed, swapped / 2.5) << "the preview car stayed";
    EXPECT_GT(NotShowroom(bare, kPreview), 1500);
    EXPECT_GT(swapped, 0.08) << "the dropped car shows in the preview";
    EXPECT_GT(Changed(choiceBare, choiceDropped, kChoice), 0.05) << "the race car changed";
    zorvan_test::EndRun(dir, "preview_drop");
}

}  // namespace
