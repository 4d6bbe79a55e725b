#include <gtest/gtest.h>

#include <set>

#include "game/economy/MainPanelArt.h"

namespace {

TEST(MainPanelArt, EveryCarLevelHasAPictureAndEachBandItsOwnColour) {
    game::RegisterMainPanelArt();
    std::set<std::tuple<int, int, int>> bandColours;
    for (int level = 1; level <= game::kCarLevels; ++level) {
        engine::SpriteRef icon = engine::SpriteLibrary::Load("Car/" + std::to_string(level));
        ASSERT_TRUE(icon && icon->hasPixels()) << level;
        EXPECT_EQ(icon->width, game::kCarIconWidth);
        EXPECT_EQ(icon->height, game::kCarIconHeight);
        if ((level - 1) % 5 == 0) {
            engine::Color c = game::CarColor(level);
            bandColours.insert({int(c.r * 20), int(c.g * 20), int(c.b * 20)});
        }
    }
    EXPECT_EQ(bandColours.size(), 10u);
    // Pictures differ from one level to the next (badge, proportions) and corners stay clear.
    auto a = engine::SpriteLibrary::Load("Car/21"), b = engine::SpriteLibrary::Load("Car/22");
    EXPECT_NE(a->pixels, b->pixels);
    EXPECT_EQ(a->pixels[(a->width * a->height - 1) * 4 + 3], 0);
    for (const char* path : {"UIArt/Coin", "UIArt/Diamond", "UIArt/Play", "UIArt/Pill24"}) {
        engine::SpriteRef s = engine::SpriteLibrary::Load(path);
        EXPECT_TRUE(s && s->hasPixels()) << path;
    }
    EXPECT_GT(engine::SpriteLibrary::Load("UIArt/Pill24")->border.x, 24);
}

}  // namespace
