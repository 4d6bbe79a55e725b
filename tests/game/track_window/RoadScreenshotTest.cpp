#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Bitmap.h"
#include "engine/scene/Math.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

struct Rgb {
    int r, g, b;
};
Rgb At(const engine::Bitmap& img, int x, int y) {
    const uint8_t* p = img.Pixel(x, y);
    return {p[0], p[1], p[2]};
}
bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// How the picture divides: pixels of the sky, of grass (green well above red and blue) and of
// the road's light top (bright; the scheme tints it).
struct Census {
    int sky = 0, grass = 0, road = 0;
};
Census Count(const engine::Bitmap& img, Rgb sky, int y0, int y1) {
    Census c;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgb p = At(img, x, y);
            if (Near(p, sky, 6)) {
                ++c.sky;
            } else if (p.g > p.r + 25 && p.g > p.b + 15) {
                ++c.grass;
            } else if (p.r + p.g + p.b > 330) {
                ++c.road;
            }
        }
    }
    return c;
}

class RoadScreenshot : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = zorvan_test::FreshRunDir("roads"); }
    void TearDown() override { zorvan_test::EndRun(dir_, "roads"); }

    // The road of `level` from the race camera's start pose or from above.
    engine::Bitmap Shot(int level, const char* view) {
        const std::string name = "road-" + std::to_string(level) + "-" + view + ".png";
        const std::string run =
            std::string(ZORVAN_EXE) + " --road-preview " + std::to_string(level) + " --road-view " +
            view + " --fixed-step --frames 5 --size " + std::to_string(kWidth) + "x" +
            std::to_string(kHeight) + " --profile " + (dir_ / "profile").string() +
            " --screenshot " + (dir_ / name).string();
        zorvan_test::WindowRun r = zorvan_test::RunInWindow(run, dir_ / "log.txt");
        engine::Bitmap img;
        if (!r.skipReason.empty()) {
            skip_ = r.skipReason;
            return img;
        }
        EXPECT_EQ(r.status, 0) << r.log;
        EXPECT_TRUE(engine::ReadPng((dir_ / name).string(), img)) << name;
        EXPECT_EQ(img.width, kWidth);
        EXPECT_EQ(img.height, kHeight);
        return img;
    }

    std::filesystem::path dir_;
    std::string skip_;
};

TEST_F(RoadScreenshot, Levels1500And3000FromTheRaceCameraAndFromAbove) {
    struct Case {
        int level;
        Rgb sky;  // the level's colour scheme
    };
    const Case cases[] = {{1, {126, 200, 255}}, {500, {255, 168, 146}}, {3000, {70, 82, 150}}};
    for (const Case& c : cases) {
        const engine::Bitmap race = Shot(c.level, "race");
        if (!skip_.empty()) GTEST_SKIP() << skip_;
        // The sky shows above the road in its scheme's colour.
        EXPECT_TRUE(Near(At(race, kWidth - 4, kHeight - 4), c.sky, 3)) << c.level;
        // The start straight fills the lower middle with road, the verge and trees beside it.
        const Census near = Count(race, c.sky, kHeight / 3, kHeight * 2 / 3);
        EXPECT_GT(near.road, kWidth * kHeight / 3 / 8) << c.level;
        EXPECT_GT(near.grass, kWidth * kHeight / 3 / 8) << c.level;

        // From above the whole road is a thin zig-zag on the sky, finish pad included.
        const engine::Bitmap above = Shot(c.level, "above");
        const Census all = Count(above, c.sky, 0, kHeight);
        EXPECT_GT(all.sky, kWidth * kHeight * 3 / 4) << c.level;
        EXPECT_GT(all.road + all.grass, kWidth * kHeight / 200) << c.level;
        int pad = 0;
        for (int y = 0; y < kHeight / 5; ++y)
            for (int x = 0; x < kWidth; ++x)
                pad += Near(At(above, x, y), {255, 255, 255}, 40) || At(above, x, y).r > 200;
        EXPECT_GT(pad, 20) << c.level << ": the finish marker at the far end";
    }
}

}  // namespace
