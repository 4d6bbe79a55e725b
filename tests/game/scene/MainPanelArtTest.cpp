#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/core/ui/DrawnArt.h"

namespace {

TEST(MainPanelArt, PicturesAreDrawnWithClearCornersAndSlicedBorders) {
    game::RegisterDrawnArt();
    for (const char* path :
         {"UIArt/Coin", "UIArt/Diamond", "UIArt/Play", "UIArt/Pill24", "UIArt/Raised24"}) {
        engine::SpriteRef s = engine::SpriteLibrary::Load(path);
        ASSERT_TRUE(s && s->hasPixels()) << path;
        EXPECT_EQ(s->pixels[3], 0) << path << ": the top left corner is transparent";
    }
    // Slicing keeps the rounded corners, and the raised edge, unscaled.
    engine::SpriteRef pill = engine::SpriteLibrary::Load("UIArt/Pill24");
    engine::SpriteRef raised = engine::SpriteLibrary::Load("UIArt/Raised24");
    EXPECT_GT(pill->border.x, 24);
    EXPECT_GT(raised->border.y, 24 + game::kRaisedEdge);
    // The raised edge is darker than the face above it.
    auto grey = [&](int x, int y) { return raised->pixels[(y * raised->width + x) * 4]; };
    EXPECT_LT(grey(raised->width / 2, raised->height - 3),
              grey(raised->width / 2, raised->height / 2));
}

// The side buttons carry drawn pictograms, white line drawings that differ from one another.
TEST(MainPanelArt, SideButtonsShowTheirOwnPictograms) {
    game::RegisterDrawnArt();
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : {"gear", "calendar", "checklist", "gift", "props", "cart", "wheel",
                             "arrow-up", "coins", "car"}) {
        engine::SpriteRef s = engine::SpriteLibrary::Load(game::PictogramPath(name));
        ASSERT_TRUE(s && s->hasPixels()) << name;
        size_t inked = 0, white = 0;
        for (size_t i = 0; i < s->pixels.size(); i += 4) {
            if (s->pixels[i + 3] < 128) continue;
            ++inked;
            white += s->pixels[i] > 240 && s->pixels[i + 1] > 240 && s->pixels[i + 2] > 240;
        }
        // Lines, not a filled square, and all of them white.
        EXPECT_GT(inked, s->pixels.size() / 4 / 10) << name;
        EXPECT_LT(inked, s->pixels.size() / 4 / 2) << name;
        EXPECT_EQ(white, inked) << name;
        EXPECT_TRUE(seen.insert(s->pixels).second) << name << " looks like another pictogram";
    }
}

}  // namespace
