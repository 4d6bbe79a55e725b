#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/Profiles.h"
#include "tests/support/WindowRun.h"

namespace {

constexpr int kWidth = 450, kHeight = 800;

// The desktop has no ad service, so the ads show in the log: the configuration applied with
// ads on, the banner asked for as the settings panel opens and removed as it closes.
TEST(AdsWindow, TheSettingsPanelShowsAndRemovesTheBanner) {
    const std::filesystem::path dir = zorvan_test::FreshRunDir("ads_window");
    ASSERT_TRUE(zorvan_test::PrepareReturningPlayer(dir / "profile"));
    const std::string command = zorvan_test::ScriptCommand(
        ZORVAN_EXE, zorvan_test::ReadFile(ZORVAN_ADS_SCRIPT), dir, kWidth, kHeight);
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("zazirudar_OnCallback = "), std::string::npos) << r.log;
    const size_t shown = r.log.find("打开横幅");
    ASSERT_NE(shown, std::string::npos) << r.log;
    EXPECT_NE(r.log.find("ADS.ShowBanner"), std::string::npos);
    EXPECT_NE(r.log.find("关闭横幅", shown), std::string::npos);

    engine::Bitmap before, open, closed;
    ASSERT_TRUE(engine::ReadPng((dir / "ads-main.png").string(), before));
    ASSERT_TRUE(engine::ReadPng((dir / "ads-settings-banner.png").string(), open));
    ASSERT_TRUE(engine::ReadPng((dir / "ads-settings-closed.png").string(), closed));
    EXPECT_EQ(open.width, kWidth);
    EXPECT_NE(open.rgba, before.rgba);  // the panel lies over the main screen
    zorvan_test::EndRun(dir, "ads_window");
}

}  // namespace
