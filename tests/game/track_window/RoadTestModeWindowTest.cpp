#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// The road's light top and the finish pad: bright pixels.
int Bright(const engine::Bitmap& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.Pixel(x, y);
            n += p[0] + p[1] + p[2] > 500;
        }
    }
    return n;
}

// Where the main screen's garage window lies on a 450 x 800 window, a little inside its edges.
struct Region {
    int left, top, right, bottom;
    int area() const { return (right - left) * (bottom - top); }
};
constexpr Region kGarageWindow{90, 428, 360, 512};

// The showroom's sky and backdrop: pale blue pixels, which nothing of a road seen from above has
// (grass, the grey road, its kerbs and marks, the finish pad).
int PaleBlue(const engine::Bitmap& img, const Region& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const uint8_t* p = img.Pixel(x, y);
            n += p[2] > p[0] + 25 && p[2] > p[1] && p[2] > 150;
        }
    }
    return n;
}

// The game in the road builder's test mode: road 1 from above, then, after the scene's reload
// 10 s later, road 2 in its place; the panels stay out of sight.
TEST(RoadTestModeWindow, RoadOneThenRoadTwo) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("road_test");
    const std::string script =
        "wait 2\nscreenshot road-test-1.png\nwait 10\nscreenshot road-test-2.png\nquit\n";
    const std::string command =
        zorvan_test::ScriptCommand(ZORVAN_EXE, script, dir, kWidth, kHeight) + " --road-test 1";
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;

    engine::Bitmap one, two;
    ASSERT_TRUE(engine::ReadPng((dir / "road-test-1.png").string(), one));
    ASSERT_TRUE(engine::ReadPng((dir / "road-test-2.png").string(), two));
    // Each shows a whole road: a thin bright zig-zag, nothing of the main screen's panels.
    for (const engine::Bitmap* img : {&one, &two}) {
        const int bright = Bright(*img);
        EXPECT_GT(bright, kWidth * kHeight / 50);
        EXPECT_LT(bright, kWidth * kHeight / 4);
        // The road shows where the garage window lies on the main screen: the hidden panels
        // draw no showroom over it.
        EXPECT_LT(PaleBlue(*img, kGarageWindow), kGarageWindow.area() / 100)
            << "the garage window is drawn over the road";
    }
    // Two different roads.
    int differ = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* a = one.Pixel(x, y);
            const uint8_t* b = two.Pixel(x, y);
            differ += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
        }
    }
    EXPECT_GT(differ, kWidth * kHeight / 50);
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/track.
    zorvan_test::EndRun(dir, "road_test");
}

}  // namespace
