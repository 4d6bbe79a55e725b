/*
 * Runs the game in a window with a script of taps, then checks in the screenshots that texts
 * appear where the panels place them. A text is recognised by colour alone: inside a box around
 * it, pixels near the ground colour are counted against all others, so wording and glyph shapes
 * are not compared. Boxes are given in canvas units and scaled to the window's pixels.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include "tests/support/WindowRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Bitmap.h"
#include "engine/scene/Math.h"

namespace game {
namespace {

constexpr int kWidth = 450, kHeight = 800;
// The canvas is 720 by 1280 units: 450 / 720 = 0.625 and 1280 * 0.625 = 800, so one factor serves
// both directions.
constexpr float kScale = kWidth / 720.0f;
const engine::Color kCard = engine::Color::FromHex(0xF4F8FF);
const engine::Color kOrange = engine::Color::FromHex(0xFF9F1C);
const engine::Color kBlue = engine::Color::FromHex(0x3A86FF);

// Judges red, green and blue separately and ignores alpha. With a tolerance of 40, kCard's red of
// 244 accepts 204 and up.
bool Near(const uint8_t* p, engine::Color c, int tolerance) {
    auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(p[0] - channel(c.r)) <= tolerance &&
           std::abs(p[1] - channel(c.g)) <= tolerance && std::abs(p[2] - channel(c.b)) <= tolerance;
}

// A box of the canvas (centre cx, cy with y up from the middle, as the templates lay them out).
struct Box {
    const char* what;
    float cx, cy, w, h;
};

// Pixels of the box that show clearly something other than `ground`, and those that show it.
struct Ink {
    int other = 0, ground = 0;
};
// The canvas middle is at 360, 640, and y is turned over because image rows run downwards. The
// consent title's box (0, 326, 440 by 70) covers columns 87 to 361 and rows 174 to 217. A box
// reaching past the image is cut at its edge.
Ink Count(const engine::Bitmap& img, const Box& b, engine::Color ground) {
    Ink ink;
    int x0 = static_cast<int>((360 + b.cx - b.w / 2) * kScale);
    int x1 = static_cast<int>((360 + b.cx + b.w / 2) * kScale);
    int y0 = static_cast<int>((640 - b.cy - b.h / 2) * kScale);
    int y1 = static_cast<int>((640 - b.cy + b.h / 2) * kScale);
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) {
            bool same = Near(img.Pixel(x, y), ground, 40);
            ink.ground += same;
            ink.other += !same;
        }
    return ink;
}

// A text on its ground: ground around the glyphs, and enough inked pixels for the glyphs.
void ExpectText(const engine::Bitmap& img, const Box& b, engine::Color ground) {
    Ink ink = Count(img, b, ground);
    // This check fails on an empty box, the next on one filled with another colour: 300 inked
    // pixels need more than 150 of ground.
    EXPECT_GT(ink.other, 120) << b.what << ": no text drawn";
    EXPECT_GT(ink.ground, ink.other / 2) << b.what << ": not on its ground";
}

void ExpectBlank(const engine::Bitmap& img, const Box& b, engine::Color ground) {
    // Allows up to 9 stray pixels, so a little blending at the edge of the box does not count as
    // content.
    EXPECT_LT(Count(img, b, ground).other, 10) << b.what;
}

class PanelScreenshot : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = zorvan_test::FreshRunDir("panels"); }
    void TearDown() override { zorvan_test::EndRun(dir_, "panels"); }

    void Run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(dir_ / "script.txt") << script;
        std::string run = std::string(ZORVAN_EXE) + " --panel-preview --fixed-step --size " +
                          std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --profile " +
                          (dir_ / "profile").string() + " --script " +
                          (dir_ / "script.txt").string();
        zorvan_test::WindowRun r = zorvan_test::RunInWindow(run, dir_ / "log.txt");
        if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
        ASSERT_EQ(r.status, 0) << r.log;
    }
    engine::Bitmap Shot(const std::string& name) {
        engine::Bitmap img;
        EXPECT_TRUE(engine::ReadPng((dir_ / name).string(), img)) << name;
        EXPECT_EQ(img.width, kWidth);
        EXPECT_EQ(img.height, kHeight);
        return img;
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(PanelScreenshot, ConsentNameAndSettingsPanelsShowTheirTexts) {
    const std::string consentPath = "Canvas/Panel/FirstStart(Clone)/Body";
    // One run serves all three pictures, so the order matters: the consent is ticked and entered
    // before the name panel is taken, and the settings are opened from there. The half second
    // gives the settings panel time to open.
    Run("wait 3 frames\n"
        "screenshot " +
        Path("consent.png") +
        "\n"
        "tap " +
        consentPath +
        "/Agree/HasRead\n"
        "wait 2 frames\n"
        "tap " +
        consentPath +
        "/Enter\n"
        "wait 3 frames\n"
        "screenshot " +
        Path("name.png") +
        "\n"
        "tap Canvas/Panel/SettingBtn\n"
        "wait 0.5\n"
        "screenshot " +
        Path("settings.png") +
        "\n"
        "wait 1 frames\n"
        "quit\n");
    // A skip inside Run only leaves Run, so the test has to stop here itself; it would otherwise
    // look for pictures that were not taken.
    if (IsSkipped()) return;

    engine::Bitmap consent = Shot("consent.png");
    ExpectText(consent, {"consent title", 0, 326, 440, 70}, kCard);
    ExpectText(consent, {"welcome line", 0, 230, 580, 50}, kCard);
    ExpectText(consent, {"read and agree", 40, -30, 260, 50}, kCard);
    ExpectText(consent, {"user agreement link", -125, -126, 200, 60}, kBlue);
    ExpectText(consent, {"privacy policy link", 125, -126, 200, 60}, kBlue);
    ExpectText(consent, {"enter button", 0, -290, 320, 80}, kOrange);
    ExpectBlank(consent, {"gap above the check box row", 100, 10, 200, 30}, kCard);

    engine::Bitmap name = Shot("name.png");
    ExpectText(name, {"name title", 0, 216, 300, 60}, kCard);
    ExpectText(name, {"stored name", 0, 20, 400, 70}, engine::Color::FromHex(0xFFFFFF));
    ExpectText(name, {"random button", -140, -156, 200, 70}, kBlue);
    ExpectText(name, {"submit button", 140, -156, 200, 70}, kOrange);

    engine::Bitmap settings = Shot("settings.png");
    ExpectText(settings, {"settings title", 0, 256, 200, 60}, kCard);
    ExpectText(settings, {"sound caption", -160, 110, 120, 50}, kCard);
    ExpectText(settings, {"music caption", -160, -30, 120, 50}, kCard);
    ExpectText(settings, {"agreement link", -140, -206, 220, 60}, kBlue);
    ExpectText(settings, {"privacy link", 140, -206, 220, 60}, kBlue);
    ExpectBlank(settings, {"gap between rows and links", 0, -120, 300, 24}, kCard);
}

}  // namespace
}  // namespace game
