// What a player sees of the main screen, its pop-ups and panels, in the window: each test plays
// a script as a player would (taps, drags, a race) and reads its screenshots. Boxes are in
// canvas units (720 x 1280) from the canvas centre, y up, as the templates lay them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Math.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;
constexpr float kScale = kWidth / 720.0f;

struct Box {
    float cx, cy, w, h;
};

// Pixels of the box of `shot` for which `is` holds.
int Count(const engine::Bitmap& shot, const Box& b, const std::function<bool(const uint8_t*)>& is) {
    const int x0 = std::max(0, static_cast<int>((360 + b.cx - b.w / 2) * kScale));
    const int x1 = std::min(shot.width, static_cast<int>((360 + b.cx + b.w / 2) * kScale));
    const int y0 = std::max(0, static_cast<int>((640 - b.cy - b.h / 2) * kScale));
    const int y1 = std::min(shot.height, static_cast<int>((640 - b.cy + b.h / 2) * kScale));
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += is(shot.Pixel(x, y));
    return n;
}

std::function<bool(const uint8_t*)> Near(uint32_t rgb, int tolerance = 30) {
    const engine::Color c = engine::Color::FromHex(rgb);
    return [c, tolerance](const uint8_t* p) {
        auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
        return std::abs(p[0] - channel(c.r)) <= tolerance &&
               std::abs(p[1] - channel(c.g)) <= tolerance &&
               std::abs(p[2] - channel(c.b)) <= tolerance;
    };
}

// Gold of a coin, also under a backdrop: red well above blue, green between.
bool Goldish(const uint8_t* p) {
    return p[0] > p[2] + 50 && p[1] > p[2] + 30 && p[0] >= p[1];
}
// Cyan of a diamond.
bool Cyanish(const uint8_t* p) {
    return p[2] > 200 && p[1] > 160 && p[0] < 140;
}

// One window run of a script on a profile prepared by `prepare`.
class PlayerView : public ::testing::Test {
  protected:
    void TearDown() override {
        if (!dir_.empty()) zorvan_test::EndRun(dir_, name_);
    }

    // False (the test skipped or failed) when the run did not happen as it should.
    bool Play(const std::string& name, const std::string& script,
              const std::function<void(engine::KeyValueStore&)>& prepare, int seed = 1,
              bool signedInToday = true) {
        name_ = name;
        dir_ = zorvan_test::FreshRunDir(name);
        EXPECT_TRUE(
            zorvan_test::PrepareReturningPlayerWith(dir_ / "profile", prepare, signedInToday));
        std::string command = zorvan_test::ScriptCommand(ZORVAN_EXE, script, dir_, kWidth, kHeight);
        command += " --seed " + std::to_string(seed);
        const zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir_ / "log.txt");
        if (!r.skipReason.empty()) {
            skipped_ = true;
            return false;
        }
        EXPECT_EQ(r.status, 0) << r.log;
        // Every tap and drag found its control.
        EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
        log_ = r.log;
        return r.status == 0;
    }
    engine::Bitmap Shot(const std::string& file) {
        engine::Bitmap shot;
        EXPECT_TRUE(engine::ReadPng((dir_ / file).string(), shot)) << file << "\n" << log_;
        return shot;
    }

    std::filesystem::path dir_;
    std::string name_, log_;
    bool skipped_ = false;
};

#define PLAY_OR_SKIP(...)                            \
    do {                                             \
        const bool played = Play(__VA_ARGS__);       \
        if (skipped_) GTEST_SKIP() << "no X server"; \
        ASSERT_TRUE(played);                         \
    } while (0)

const std::string kMain = "Canvas/Panel/MainPanel(Clone)/";
const std::string kCells = kMain + "GridRoot/MergeGrid(Clone)/Cells/";

// A merge that makes a new highest car and levels the player up opens the new car's pop-up over
// the level-up's: one counter row shows, the front one's; the level-up's comes back with it.
TEST_F(PlayerView, PopUpsOverEachOtherShowOneCounterRow) {
    PLAY_OR_SKIP(
        "view_stacked",
        "wait 1\n"
        "drag " +
            kCells + "Slot0 " + kCells +
            "Slot1\n"
            "wait 1\n"
            "screenshot stacked.png\n"
            "wait 1f\n"
            "tap Canvas/Panel/NewCarPanel(Clone)/Body/FreeBtn\n"
            "wait 1\n"
            "screenshot behind.png\n"
            "quit\n",
        [](engine::KeyValueStore& s) {
            s.SetString("Zorvan_Coin", "1374000");
            s.SetString("Zorvan_UserData", "2-24-0-100-5");  // two points below level 3
            s.SetString("planeInfo", "10-10-1-1-2");
            s.SetInt("maxCarLevel", 10);
        },
        32);
    ASSERT_NE(log_.find("解锁"), std::string::npos) << "no new car:\n" << log_;
    // The level-up's row alone has a coin counter, its icon at the far left of its row, 436
    // over the centre (the new car's row, without coins, starts further right).
    const Box levelUpCoin{-300, 436, 56, 56};
    EXPECT_LT(Count(Shot("stacked.png"), levelUpCoin, Goldish), 10)
        << "the level-up's counters show behind the new car's";
    EXPECT_GT(Count(Shot("behind.png"), levelUpCoin, Goldish), 200)
        << "the level-up's counters are gone with the new car's pop-up";
}

// The coin counter pulses at each change of the total: its face grows and shrinks alone, with
// its outline, and no copy of the text stays behind. The air drop, up after a minute, keeps off
// the experience bar.
TEST_F(PlayerView, TheCoinCounterPulsesAsOneTextAndTheAirDropKeepsOffTheBar) {
    // A quick buy changes the total: the pulse follows in the next frames.
    std::string script = "wait 1\ntap " + kMain + "Bottom/BuyCarBtn\n";
    constexpr int kShots = 14;  // one a frame: the pulse's 0.2 s and a little more
    for (int i = 0; i < kShots; ++i)
        script += "screenshot pulse" + std::to_string(i) + ".png\nwait 1f\n";
    script += "wait 60\nscreenshot air-drop.png\n";
    PLAY_OR_SKIP("view_pulse", script + "quit\n", [](engine::KeyValueStore& s) {
        s.SetString("Zorvan_Coin", "1374000");
        s.SetString("Zorvan_UserData", "2-20-0-100-6");  // a free cell for the quick buy
        s.SetString("planeInfo", "10-10-1-1");
        s.SetInt("maxCarLevel", 10);
    });
    // The text's part of the coin pill, right of the coin icon (canvas x 90 to 324 from the left,
    // y 28 to 92 from the top).
    const int x0 = static_cast<int>(90 * kScale), x1 = static_cast<int>(324 * kScale);
    const int y0 = static_cast<int>(24 * kScale), y1 = static_cast<int>(96 * kScale);
    int narrowest = kWidth, widest = 0;
    for (int i = 0; i < kShots; ++i) {
        const engine::Bitmap shot = Shot("pulse" + std::to_string(i) + ".png");
        if (shot.width != kWidth) return;
        // The white face, and dark ink: a copy of the text in the slate of the light ground,
        // which would stay behind at its size while the face grows. The face's own outline is
        // dark too, but hugs the face: ink counts only further than the outline from any white.
        auto white = [&](int x, int y) {
            const uint8_t* p = shot.Pixel(x, y);
            return p[0] > 235 && p[1] > 235 && p[2] > 235;
        };
        constexpr int kOutlineReach = 3;  // pixels: 2 canvas units and the glyph edge
        auto nearWhite = [&](int x, int y) {
            for (int dy = -kOutlineReach; dy <= kOutlineReach; ++dy) {
                for (int dx = -kOutlineReach; dx <= kOutlineReach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < shot.width && ny < shot.height &&
                        white(nx, ny)) {
                        return true;
                    }
                }
            }
            return false;
        };
        int wl = kWidth, wr = -1, dark = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = shot.Pixel(x, y);
                if (white(x, y)) {
                    wl = std::min(wl, x), wr = std::max(wr, x);
                } else {
                    dark += p[0] + p[1] + p[2] < 250 && !nearWhite(x, y);
                }
            }
        }
        ASSERT_GE(wr, 0) << "no coin text in pulse" << i;
        EXPECT_LT(dark, 5) << "a second text in pulse" << i;
        narrowest = std::min(narrowest, wr - wl);
        widest = std::max(widest, wr - wl);
    }
    EXPECT_GE(widest, narrowest * 1.15) << "no shot caught the pulse";

    // The bubble (orange) is up, and none of it is over the experience bar (x 140 to 376 from
    // the left, 140 from the top).
    const engine::Bitmap shot = Shot("air-drop.png");
    EXPECT_GT(Count(shot, {440 - 360, 640 - 182, 80, 80}, Near(0xFF9F1C)), 100) << "no air drop";
    EXPECT_EQ(Count(shot, {258 - 360, 640 - 140, 236, 28}, Near(0xFF9F1C, 20)), 0);
}

// Both switches tapped off: their tracks turn grey, the knobs at the left.
TEST_F(PlayerView, SwitchesTurnedOffAreGrey) {
    const std::string root = "Canvas/Panel/SettingPanel(Clone)/Root/";
    PLAY_OR_SKIP("view_switches",
                 "wait 1\n"
                 "tap " +
                     kMain +
                     "LeftSide/SettingBtn\n"
                     "wait 0.5\n"
                     "screenshot on.png\n"
                     "tap " +
                     root +
                     "SoundRow/Switch\n"
                     "wait 2f\n"
                     "tap " +
                     root +
                     "MusicRow/Switch\n"
                     "wait 0.5\n"
                     "screenshot off.png\n"
                     "quit\n",
                 [](engine::KeyValueStore&) {});
    const engine::Bitmap on = Shot("on.png"), off = Shot("off.png");
    for (float y : {110.0f, -30.0f}) {
        // The track's left end, free of the knob while on.
        const Box track{130 - 65, y, 40, 40};
        EXPECT_GT(Count(on, track, Near(0x3A86FF)), 100) << y;
        // Off: its right end, free of the knob now, is grey and no part of the switch blue.
        EXPECT_GT(Count(off, {130 + 65, y, 40, 40}, Near(0xB8B8B8, 20)), 100) << y;
        EXPECT_EQ(Count(off, {130, y, 200, 96}, Near(0x3A86FF)), 0) << y;
    }
}

// The store's shown section has the orange tab, the other tab is blue; the achievement list
// shows a diamond at the rows that pay diamonds.
TEST_F(PlayerView, StoreTabsAndAchievementIcons) {
    PLAY_OR_SKIP("view_tabs",
                 "wait 1\n"
                 "tap " +
                     kMain +
                     "TopBar/DiamondBg/AddBtn\n"
                     "wait 0.6\n"
                     "screenshot store-packs.png\n"
                     "wait 1f\n"
                     "tap Canvas/Panel/MoneyPanel(Clone)/Body/Property\n"
                     "wait 0.3\n"
                     "screenshot store-cards.png\n"
                     "wait 1f\n"
                     "tap Canvas/Panel/MoneyPanel(Clone)/Body/CloseBtn\n"
                     "wait 0.6\n"
                     "tap " +
                     kMain +
                     "LeftSide/TaskBtn\n"
                     "wait 0.6\n"
                     "tap Canvas/Panel/TaskPanel(Clone)/Body/AchieveTab\n"
                     "wait 0.5\n"
                     "screenshot achievements.png\n"
                     "quit\n",
                 [](engine::KeyValueStore& s) {
                     for (int id = 101; id <= 106; ++id)
                         s.SetString("missionData" + std::to_string(id), "1-1-1");
                 });
    const Box packsTab{-135, 440, 200, 50}, cardsTab{135, 440, 200, 50};
    const engine::Bitmap packs = Shot("store-packs.png"), cards = Shot("store-cards.png");
    EXPECT_GT(Count(packs, packsTab, Near(0xFF9F1C)), 1000);
    EXPECT_GT(Count(packs, cardsTab, Near(0x3A86FF)), 1000);
    EXPECT_GT(Count(cards, packsTab, Near(0x3A86FF)), 1000);
    EXPECT_GT(Count(cards, cardsTab, Near(0xFF9F1C)), 1000);

    // The rows' reward icons stand in a column 160 right of the centre. The six achievements
    // that pay coins are claimed, at the bottom: the rows in view pay diamonds.
    const engine::Bitmap list = Shot("achievements.png");
    const Box icons{160, -100, 48, 860};
    EXPECT_GT(Count(list, icons, Cyanish), 300) << "diamond rewards without their icon";
    EXPECT_LT(Count(list, icons, Goldish), 10) << "a coin at a diamond reward";
}

// Two days signed: the calendar opens by itself at the start of a day, each signed day's mark
// on a band below its diamond, which stays clear.
TEST_F(PlayerView, SignedDaysAreMarkedBelowTheirDiamond) {
    PLAY_OR_SKIP(
        "view_sign_in", "wait 3\nscreenshot sign-in.png\nquit\n",
        [](engine::KeyValueStore& s) {
            const engine::DateTime yesterday = engine::DateTime::Now().AddDays(-1);
            s.SetString("QianDao", "1,1,0,0,0,0,0");
            s.SetString("QianDaoTime", std::to_string(yesterday.Year()) + "," +
                                           std::to_string(yesterday.Month()) + "," +
                                           std::to_string(yesterday.Day()));
        },
        1, false);
    const engine::Bitmap shot = Shot("sign-in.png");
    for (float x : {-222.0f, -74.0f}) {
        EXPECT_GT(Count(shot, {x, 160 - 60, 110, 40}, Near(0x2EC4B6)), 300) << "no mark at " << x;
        EXPECT_LT(Count(shot, {x, 164, 60, 60}, Near(0xFFFFFF, 20)), 5) << "text over the diamond";
    }
}

// Ten cars of levels 1 to 10 on the grid; each car's picture is its own (the grid's picture
// test compares their outlines), here they are for the eye.
TEST_F(PlayerView, CarsOfTheFirstTenLevels) {
    PLAY_OR_SKIP("view_cars", "wait 1\nscreenshot cars.png\nquit\n", [](engine::KeyValueStore& s) {
        s.SetString("Zorvan_UserData", "5-0-0-100-10");
        s.SetString("planeInfo", "1-2-3-4-5-6-7-8-9-10");
        s.SetInt("maxCarLevel", 10);
    });
    EXPECT_EQ(log_.find("No car picture"), std::string::npos) << log_;
    const engine::Bitmap cars = Shot("cars.png");
    // Cars of the first band are red, those of the second orange-brown: both on the grid.
    EXPECT_GT(Count(cars, {0, 100, 460, 560}, Near(0xE63946, 60)), 300);
}

// An AI race left to itself runs off the road: the fail card is as short as what it holds (the
// store's row and the way back, no "x0" of a reward it does not pay), with room between its
// rows, and offers no five-fold purchase of the nothing it pays.
TEST_F(PlayerView, TheAiRaceFailCardHoldsNoEmptySpace) {
    PLAY_OR_SKIP("view_ai_fail",
                 "wait 1\n"
                 "tap " +
                     kMain +
                     "Bottom/MultiBtn\n"
                     "wait 14\n"
                     "screenshot fail.png\n"
                     "quit\n",
                 [](engine::KeyValueStore& s) {
                     s.SetInt("levelId", 31);  // the AI race opens at level race 30
                 });
    ASSERT_NE(log_.find("GSA.LevelFail"), std::string::npos) << "the race did not fail:\n" << log_;
    const engine::Bitmap fail = Shot("fail.png");
    // The grey header band is on; the card (pale) ends below 200 over the centre and above 200
    // under it: beyond is the dark backdrop.
    EXPECT_GT(Count(fail, {0, 130, 400, 60}, Near(0xB8B8B8, 20)), 1000) << "no fail header";
    EXPECT_EQ(Count(fail, {0, 260, 560, 60}, Near(0xF4F8FF, 20)), 0) << "card space left empty";
    EXPECT_EQ(Count(fail, {0, -250, 560, 60}, Near(0xF4F8FF, 20)), 0) << "card space left empty";
    EXPECT_EQ(Count(fail, {0, 0, 640, 600}, Near(0xFF9F1C, 30)), 0) << "an orange offer for x0";
    EXPECT_EQ(Count(fail, {0, 0, 640, 380}, Near(0x4CC9F0, 30)), 0) << "a diamond line of x0";
    // The store's row and the way back, a clear strip of card between them.
    EXPECT_GT(Count(fail, {0, 3, 300, 40}, Near(0x3A86FF, 30)), 1000) << "no store row";
    EXPECT_GT(Count(fail, {0, -105, 300, 60}, Near(0x3A86FF, 30)), 1000) << "no way back";
    const auto card = Near(0xF4F8FF, 12);
    EXPECT_EQ(Count(fail, {0, -41, 300, 14}, [&](const uint8_t* p) { return !card(p); }), 0)
        << "the rows touch";
}

// A level race left to itself fails: its card ends under the way back, which follows the level
// number with no empty space between them.
TEST_F(PlayerView, TheLevelRaceFailCardEndsUnderItsWayBack) {
    PLAY_OR_SKIP("view_level_fail",
                 "wait 1\n"
                 "tap " +
                     kMain +
                     "Bottom/StartBtn\n"
                     "wait 14\n"
                     "screenshot fail.png\n"
                     "quit\n",
                 [](engine::KeyValueStore& s) { s.SetInt("levelId", 30); });
    ASSERT_NE(log_.find("GSA.LevelFail"), std::string::npos) << "the race did not fail:\n" << log_;
    const engine::Bitmap fail = Shot("fail.png");
    EXPECT_GT(Count(fail, {0, 270, 400, 60}, Near(0xB8B8B8, 20)), 1000) << "no fail header";
    EXPECT_GT(Count(fail, {0, -116, 300, 60}, Near(0x3A86FF, 30)), 1000)
        << "the way back is not under the level number";
    EXPECT_EQ(Count(fail, {0, -260, 560, 40}, Near(0xF4F8FF, 20)), 0) << "card space left empty";
}

}  // namespace
