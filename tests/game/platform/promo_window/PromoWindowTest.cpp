#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/SourceData.h"
#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/media/PictureFixtures.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/SignedInToday.h"
#include "tests/support/WindowRun.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 450, kHeight = 800;

// A picture of `w` x `h`: a rounded card in two bands of colour, fully transparent around it.
std::string CardPng(int w, int h, float radius, uint32_t top, uint32_t bottom) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = std::max({radius - x - 0.5f, x + 0.5f - (w - radius), 0.0f});
            const float dy = std::max({radius - y - 0.5f, y + 0.5f - (h - radius), 0.0f});
            const bool inside = dx * dx + dy * dy <= radius * radius;
            const uint32_t c = y < h * 0.6f ? top : bottom;
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                         static_cast<uint8_t>(c), static_cast<uint8_t>(inside ? 255 : 0)});
        }
    }
    std::vector<uint8_t> png = engine::testing::EncodePng(w, h, rgba);
    return std::string(png.begin(), png.end());
}

// The channel promotions of the configuration: "Tower" first (the keys sort after it), each with
// an icon of its own colour that the console serves.
struct ChannelApp {
    const char* name;
    const char* package;
    uint32_t colour;
};
constexpr ChannelApp kChannelApps[] = {
    {"Tower", "com.example.tower", 0xE91E63}, {"Voyage", "com.example.voyage", 0x3F51B5},
    {"Wheel", "com.example.wheel", 0x009688}, {"Xylo", "com.example.xylo", 0xFF9800},
    {"Yacht", "com.example.yacht", 0x795548}, {"Zebra", "com.example.zebra", 0x607D8B},
};

// The game's data folder with a configuration that lets icon promotions show from the start and
// lists the channel promotions, whose icons the console serves under /pictures/<name>.png.
fs::path DataWithQuickPromotions(const fs::path& dir, const std::string& pictures) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(engine::SourceDataDir())) {
        if (entry.path().filename() == "RemoteConfig.json") continue;
        fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    std::string list;
    for (const ChannelApp& app : kChannelApps) {
        list += std::string(list.empty() ? "" : ",") + R"({\"promoName\":\")" + app.name +
                R"(\",\"promoPackageName\":\")" + app.package + R"(\",\"promoIconUrl\":\")" +
                pictures + app.name + R"(.png\",\"promoValue\":\"1\",)" +
                R"(\"channelRule\":\"market://details?id={0}\"})";
    }
    std::ofstream(data / "RemoteConfig.json")
        << R"({"ad":"on","moduleState":"[{\"type\":\"hutui\",\"state\":\"on\"}]",)"
        << R"("promoStartTime":"0","channelPromo":"[)" << list << R"(]"})";
    return data;
}

// The console's two lists, each with one record, and their pictures; the channel promotions:
// one app in the top band, four in the row below it, all six on the board the row's button
// slides in.
TEST(PromoWindow, TheConsolesPromotionsShowOnTheMainScreen) {
    const fs::path dir = zorvan_test::FreshRunDir("promo_window");
    {
        auto store = engine::KeyValueStore::Open(dir / "profile");
        ASSERT_TRUE(store);
        store->SetInt("FirstStart", 1);
        store->SetInt("IsGuide", 1);
        zorvan_test::SignedInToday(*store);
        store->SetInt("PlayerNew", 2);
        store->Save();
    }
    engine::testing::LoopbackServer console;
    console.Serve("/pictures/icon.png", CardPng(96, 96, 30, 0x7C4DFF, 0xFFC107));
    for (const ChannelApp& app : kChannelApps) {
        console.Serve(std::string("/pictures/") + app.name + ".png",
                      CardPng(64, 64, 32, app.colour, app.colour));
    }
    console.Serve("/pictures/full.png", CardPng(540, 800, 40, 0x26A69A, 0xFF7043));
    console.Serve("/api/promo/icon", R"([{"id":11,"title":"Tower","clickUrl":"https://promo.)"
                                     R"(example/tower","iconPicUrl":")" +
                                         console.Url("/pictures/icon.png") + "\"}]");
    console.Serve("/api/promo/inters", R"([{"id":12,"title":"Farm","clickUrl":"https://promo.)"
                                       R"(example/farm","portraitPicUrl":")" +
                                           console.Url("/pictures/full.png") + "\"}]");
    const fs::path data = DataWithQuickPromotions(dir, console.Url("/pictures/"));
    // Every frame drawn: the console answers in real time, which a game clock running on
    // undrawn frames would outrun.
    const std::string command =
        zorvan_test::ScriptCommand(ZORVAN_EXE, zorvan_test::ReadFile(ZORVAN_PROMO_SCRIPT), dir,
                                   kWidth, kHeight, true) +
        " --data " + data.string() + " --promo-console " + console.Url("");
    zorvan_test::WindowRun r = zorvan_test::RunInWindow(command, dir / "log.txt");
    if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.log.find("no widget"), std::string::npos) << r.log;
    EXPECT_GE(console.Hits("/api/promo/icon"), 1);
    EXPECT_EQ(console.Hits("/api/promo/inters"), 1);
    EXPECT_NE(r.log.find("IconPromo adReady = True"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("icon-show-11-Tower"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("OLD_LOAD_START"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("CP1-Show-com.example.tower"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("CP2-Show-com.example.xylo"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("CP2-Show-com.example.yacht"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("CP3-Show-com.example.zebra"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("CP3-ShowBoard"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("CP3-HideBoard"), std::string::npos) << r.log;

    engine::Bitmap inters, icon, board;
    ASSERT_TRUE(engine::ReadPng((dir / "promo-inters.png").string(), inters));
    ASSERT_TRUE(engine::ReadPng((dir / "promo-icon.png").string(), icon));
    ASSERT_TRUE(engine::ReadPng((dir / "promo-board.png").string(), board));
    // The picture's upper band at the centre of the window, then the icon's in the top band.
    auto pixel = [](const engine::Bitmap& b, int x, int y) {
        const size_t at = (static_cast<size_t>(y) * b.width + x) * 4;
        return (uint32_t(b.rgba[at]) << 16) | (uint32_t(b.rgba[at + 1]) << 8) | b.rgba[at + 2];
    };
    EXPECT_EQ(pixel(inters, kWidth / 2, kHeight / 3), 0x26A69Au);
    const int iconX = kWidth * 672 / 720, iconY = kHeight * 150 / 1280;
    EXPECT_EQ(pixel(icon, iconX, iconY) & 0xF0F0F0, 0x7C4DFFu & 0xF0F0F0) << iconX << "," << iconY;
    const int channelX = kWidth * 390 / 720, channelY = kHeight * 185 / 1280;
    EXPECT_EQ(pixel(icon, channelX, channelY) & 0xF0F0F0, 0xE91E63u & 0xF0F0F0);
    // The row's four icons from x 236 of 720, 80 apart, 266 down; the board's first cell's
    // icon at (136, 475) once the board has slid in.
    for (int i = 0; i < 4; ++i) {
        const int x = kWidth * (236 + 80 * i) / 720, y = kHeight * 266 / 1280;
        EXPECT_EQ(pixel(icon, x, y) & 0xF0F0F0, kChannelApps[i].colour & 0xF0F0F0) << i;
    }
    EXPECT_EQ(pixel(board, kWidth * 136 / 720, kHeight * 475 / 1280) & 0xF0F0F0,
              0xE91E63u & 0xF0F0F0);
    // The pictures kept with ZORVAN_KEEP_SHOTS are those of docs/screenshots/promo.
    zorvan_test::EndRun(dir, "promo_window");
}

}  // namespace
