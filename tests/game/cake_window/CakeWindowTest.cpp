#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/Pictures.h"
#include "tests/support/WindowRun.h"

namespace {

// Ices the first cake to the end of the level, takes the result and buys the second cake with
// the three stars the profile starts with.
TEST(CakeWindow, IcesACakeToTheResultAndBuysACake) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("cake_window");
    std::filesystem::create_directories(dir / "profile");
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        store->SetInt("Stars", 3);
        store->Save();
    }
    std::string script = zorvan_test::ReadFile(ZORVAN_CAKE_SCRIPT);
    for (size_t at = script.find("SHOTS/"); at != std::string::npos; at = script.find("SHOTS/"))
        script.replace(at, 5, dir.string());
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        std::string(ZORVAN_CAKE_EXE) + " --fixed-step --draw-shots-only --size 450x800 --profile " +
        (dir / "profile").string() + " --script " + (dir / "script.txt").string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Cake: level 1 ends with a match of"), std::string::npos) << r.log;

    engine::Bitmap start, result, shop;
    ASSERT_TRUE(engine::ReadPng((dir / "start.png").string(), start)) << r.log;
    ASSERT_TRUE(engine::ReadPng((dir / "result.png").string(), result));
    ASSERT_TRUE(engine::ReadPng((dir / "shop_bought.png").string(), shop));
    EXPECT_LT(zorvan_test::TopBrightness(result), zorvan_test::TopBrightness(start) * 0.8)
        << "no result screen";
    EXPECT_LT(zorvan_test::TopBrightness(shop), zorvan_test::TopBrightness(start) * 0.8)
        << "no shop";

    auto store = engine::KeyValueStore::Open(dir / "profile");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TallCakeisUnlocked", 0), 1);
    // The price is paid from the stars in the store, at once.
    const int banked = store->GetInt("Stars", -1);
    EXPECT_GE(banked, 0);
    EXPECT_LE(banked, 3);
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/cake.
    zorvan_test::EndRun(dir, "cake_window");
}

// The share of pixels in the box [x0, x1) x [y0, y1) that differ clearly between two pictures.
double ChangedShare(const engine::Bitmap& a, const engine::Bitmap& b, int x0, int y0, int x1,
                    int y1) {
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.Pixel(x, y);
            const uint8_t* q = b.Pixel(x, y);
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(p[c] - q[c]));
            changed += most > 48 ? 1 : 0;
            ++all;
        }
    return static_cast<double>(changed) / all;
}

// A player's hand on the real window: icing in one held zigzag that goes on past the change to
// the smoother and smooths the coat with the same press. The coat stays on the cake: the
// background above it, beside it and the palette below look as they did at the start in every
// picture taken while the finger was still down and the level had not ended.
// The window carries the mini-game's title, and the back key saves and ends the game.
TEST(CakeWindow, HeldZigzagAcrossTheToolChangeKeepsTheCakeACake) {
    if (!zorvan_test::OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const std::filesystem::path dir = zorvan_test::FreshRunDir("cake_held_zigzag");
    std::filesystem::create_directories(dir / "profile");
    {
        std::ofstream script(dir / "shots.script");
        script << "wait 0.5\nscreenshot " << (dir / "start.png").string() << "\n";
        for (int i = 0; i < 150; ++i)
            script << "wait 0.4\nscreenshot "
                   << (dir / ("shot" + std::to_string(100 + i) + ".png")).string() << "\n";
    }
    const std::string command =
        std::string("sh ") + ZORVAN_CAKE_DRIVER + " " + ZORVAN_CAKE_EXE + " " + dir.string();
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.log.find("driver: no window titled"), std::string::npos) << r.log;
    EXPECT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("the back key did not end the game"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("No profile to save"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("[error]"), std::string::npos) << r.log;

    const size_t full = r.log.find("Cake: the cake is full");
    const size_t released = r.log.find("driver: released");
    const size_t ended = r.log.find("ends with a match");
    ASSERT_NE(full, std::string::npos) << r.log;
    ASSERT_NE(released, std::string::npos) << r.log;
    ASSERT_NE(ended, std::string::npos) << "the drags did not smooth the cake\n" << r.log;
    EXPECT_LT(full, released);
    const size_t smoothed = r.log.find("Cake: smoothing the coat", full);
    EXPECT_LT(smoothed, released) << "the held drag did not go on smoothing after the change";

    engine::Bitmap start;
    ASSERT_TRUE(engine::ReadPng((dir / "start.png").string(), start)) << r.log;
    ASSERT_EQ(start.width, 450);
    std::vector<std::string> held;
    const std::string mark = "Screenshot: ";
    for (size_t at = r.log.find(mark, full);
         at != std::string::npos && at < std::min(released, ended); at = r.log.find(mark, at + 1)) {
        const size_t end = r.log.find('\n', at);
        held.push_back(r.log.substr(at + mark.size(), end - at - mark.size()));
    }
    ASSERT_FALSE(held.empty()) << "no picture while the finger was down on the coat\n" << r.log;
    for (const std::string& file : held) {
        SCOPED_TRACE(file);
        engine::Bitmap shot;
        ASSERT_TRUE(engine::ReadPng(file, shot));
        EXPECT_LT(ChangedShare(start, shot, 0, 240, 450, 330), 0.02) << "above the cake";
        EXPECT_LT(ChangedShare(start, shot, 0, 330, 20, 690), 0.02) << "left of the cake";
        EXPECT_LT(ChangedShare(start, shot, 0, 705, 450, 775), 0.02) << "over the palette";
    }
    // ZORVAN_CAKE_SHOTS=folder keeps the pictures.
    if (const char* keep = std::getenv("ZORVAN_CAKE_SHOTS")) {
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(
                    entry.path(),
                    std::filesystem::path(keep) / ("held_" + entry.path().filename().string()),
                    std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
