/*
 * Starts the real executable in a window on a fixed test scene and checks pixels of the PNG
 * pictures it saves. The fixture writes a script into its run directory, launches the program with
 * it and turns the outcome into a skip or a failure; the test then opens the picture the script
 * asked for. Expected positions and colours are computed from the constants in test_scene, so the
 * checks follow the scene when those change. A skip raised in the helper does not end the test,
 * which is why each test looks at IsSkipped before reading its picture.
 */
#include <gtest/gtest.h>
#include "tests/support/WindowRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TestScene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

namespace ts = test_scene;
constexpr int kWidth = 450, kHeight = 800;
// Pixels per canvas unit, for a canvas 720 units wide: 450 / 720 = 0.625, so canvas x 16 lies at
// pixel 10. The same factor serves both axes.
constexpr float kCanvasScale = kWidth / 720.0f;

struct Rgb {
    int r, g, b;
};

// Cuts the fraction off, so 3.9 reads pixel 3. Rows count down from the top of the picture, and
// the caller keeps both coordinates inside it.
Rgb At(const engine::Bitmap& img, float x, float y) {
    const uint8_t* p = img.Pixel(static_cast<int>(x), static_cast<int>(y));
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, engine::Color want, int tolerance, const char* what) {
    // Scene colours run from 0 to 1 and are rounded to the 0 to 255 of the picture, so 0.5 becomes
    // 128.
    int r = static_cast<int>(std::lround(want.r * 255)),
        g = static_cast<int>(std::lround(want.g * 255)),
        b = static_cast<int>(std::lround(want.b * 255));
    if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance &&
        std::abs(got.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": got " << got.r << "," << got.g << ","
                                         << got.b << " want " << r << "," << g << "," << b;
}

// Pixels of a canvas rectangle that differ clearly from `ground`.
int InkedPixels(const engine::Bitmap& img, float x, float y, float w, float h,
                engine::Color ground) {
    int n = 0;
    // Both ends are cut to whole pixels, with the far edge left out. A pixel counts as soon as one
    // channel is more than 40 away from the ground, so the faintest edges of glyphs are not
    // counted.
    for (int py = static_cast<int>(y * kCanvasScale); py < static_cast<int>((y + h) * kCanvasScale);
         ++py)
        for (int px = static_cast<int>(x * kCanvasScale);
             px < static_cast<int>((x + w) * kCanvasScale); ++px)
            n += !Near(At(img, static_cast<float>(px), static_cast<float>(py)), ground, 40, "");
    return n;
}

class WindowScreenshot : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = zorvan_test::FreshRunDir("window_test"); }
    void TearDown() override { zorvan_test::EndRun(dir_, "window_test"); }

    // Runs zorvan on the test scene with a script; skips when no X server can be had.
    void RunScene(const std::string& script, const std::string& extra = "") {
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir_ / "script.txt") << script;
        std::string run = std::string(ZORVAN_EXE) + " --test-scene --fixed-step --size " +
                          std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --script " +
                          (dir_ / "script.txt").string() + " " + extra;
        zorvan_test::WindowRun r = zorvan_test::RunInWindow(run, dir_ / "log.txt");
        // The skip and the assertion below return from this helper only; the calling test goes on
        // and has to check for the skip itself.
        if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
        ASSERT_EQ(r.status, 0) << r.log;
    }

    std::filesystem::path dir_;
};

TEST_F(WindowScreenshot, TestSceneShowsBackgroundLitFoggedBoxesTextAndFill) {
    std::string shot = (dir_ / "scene.png").string();
    RunScene("wait 3 frames\nscreenshot " + shot + "\nwait 1 frames\nquit\n");
    if (IsSkipped()) return;
    engine::Bitmap img;
    ASSERT_TRUE(engine::ReadPng(shot, img));
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);

    // Where nothing is drawn: the camera's background.
    EXPECT_TRUE(Near(At(img, 5, kHeight - 5), ts::kBackground, 2, "bottom left"));
    EXPECT_TRUE(Near(At(img, kWidth - 5, 300 * kCanvasScale), ts::kBackground, 2, "right edge"));

    // The middle of each box's front face: its colour, lit by the light and the ambient, in fog.
    engine::Scene scene;
    // A second camera, set up like the one in the scene, works out where each box lands in the
    // picture. Its aspect has to match the window or the points shift sideways.
    engine::GameObject& go = scene.CreateObject("Camera");
    go.transform().setPosition(ts::kCameraPosition);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.aspect = static_cast<float>(kWidth) / kHeight;
    engine::Vector3 light = engine::math::Euler(ts::kLightEuler) * engine::math::kForward;
    // The front faces look along -z. Their diffuse light is the cosine between that normal and the
    // direction towards the light, or 0 when the light comes from behind.
    float diffuse = std::max(0.0f, glm::dot(engine::Vector3(0, 0, -1), -light));
    for (const ts::Box& b : ts::kBoxes) {
        engine::Vector3 face = b.position - engine::Vector3(0, 0, ts::kBoxSize / 2);
        engine::Vector3 s = cam.WorldToScreenPoint(face, {kWidth, kHeight});
        // Linear fog by depth: 1 at the start distance, 0 at the end. With a start of 10 and an
        // end of 30, a depth of 15 gives 0.75. Nothing is clamped here, so the faces must lie
        // between the two distances.
        float fog = (ts::kFogEnd - s.z) / (ts::kFogEnd - ts::kFogStart);
        engine::Color want;
        auto shade = [&](float albedo, float ambient, float fogColor) {
            return fogColor + (albedo * (ambient + diffuse) - fogColor) * fog;
        };
        want.r = shade(b.color.r, ts::kAmbient.r, ts::kFog.r);
        want.g = shade(b.color.g, ts::kAmbient.g, ts::kFog.g);
        want.b = shade(b.color.b, ts::kAmbient.b, ts::kFog.b);
        // Screen points count y upwards and picture rows count downwards, hence the flip.
        EXPECT_TRUE(Near(At(img, s.x, kHeight - s.y), want, 6, b.name));
    }

    // The panel, its texts and its bar filled from the left.
    auto canvas = [&](float x, float y) { return At(img, x * kCanvasScale, y * kCanvasScale); };
    EXPECT_TRUE(Near(canvas(ts::kPanelX + 10, ts::kPanelY + ts::kPanelH - 10), ts::kPanelColor, 2,
                     "panel"));
    // Text is judged by its amount of ink, not its shape: more than 300 pixels must stand out from
    // the panel.
    EXPECT_GT(InkedPixels(img, ts::kTitleX, ts::kTitleY, ts::kTitleW, ts::kTitleH, ts::kPanelColor),
              300);
    EXPECT_GT(InkedPixels(img, ts::kBodyX, ts::kBodyY, ts::kBodyW, ts::kBodyH, ts::kPanelColor),
              300);
    float barMid = ts::kBarY + ts::kBarH / 2;
    // Samples at 30 % and 80 % of the width put the end of the fill somewhere between them.
    EXPECT_TRUE(Near(canvas(ts::kBarX + ts::kBarW * 0.3f, barMid), ts::kBarColor, 2, "filled"));
    EXPECT_TRUE(Near(canvas(ts::kBarX + ts::kBarW * 0.8f, barMid), ts::kPanelColor, 2, "unfilled"));
}

TEST_F(WindowScreenshot, AScriptedTapReachesTheButtonByItsPath) {
    std::string shot = (dir_ / "tapped.png").string();
    RunScene("wait 2 frames\ntap Canvas/Panel/FillButton\nwait 2 frames\nscreenshot " + shot +
             "\nquit\n");
    if (IsSkipped()) return;
    engine::Bitmap img;
    ASSERT_TRUE(engine::ReadPng(shot, img));
    float barMid = (ts::kBarY + ts::kBarH / 2) * kCanvasScale;
    // The same spot at 80 % of the bar that the scene test finds unfilled, so its colour can only
    // come from the tap.
    EXPECT_TRUE(Near(At(img, (ts::kBarX + ts::kBarW * 0.8f) * kCanvasScale, barMid), ts::kBarColor,
                     2, "filled after the tap"));
}

TEST_F(WindowScreenshot, ScreenshotOptionSavesTheLastFrameAndABadScriptIsRefused) {
    std::string shot = (dir_ / "last.png").string();
    // The script itself asks for no picture; the file comes from the option alone.
    RunScene("wait 2 frames\nquit\n", "--screenshot " + shot);
    if (IsSkipped()) return;
    engine::Bitmap img;
    ASSERT_TRUE(engine::ReadPng(shot, img));
    EXPECT_TRUE(Near(At(img, 5, kHeight - 5), ts::kBackground, 2, "bottom left"));

    std::ofstream(dir_ / "bad.txt") << "wait 1\nfly away\n";
    // Called directly because RunScene demands status 0. Standard output is redirected first, so
    // that 2>&1 sends the errors to the same log.
    std::string bad = std::string(ZORVAN_EXE) + " --headless --script " +
                      (dir_ / "bad.txt").string() + " >" + (dir_ / "bad.log").string() + " 2>&1";
    int rc = std::system(bad.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    EXPECT_NE(zorvan_test::ReadFile(dir_ / "bad.log").find("line 2: unknown action"),
              std::string::npos);
}

}  // namespace
}  // namespace app
