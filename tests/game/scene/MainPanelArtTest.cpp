#include <gtest/gtest.h>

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

}  // namespace
