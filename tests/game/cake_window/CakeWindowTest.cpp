#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
        std::string(ZORVAN_CAKE_EXE) + " --fixed-step --size 450x800 --profile " +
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

}  // namespace
