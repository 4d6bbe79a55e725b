#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The pop-ups' rounded pictures hold, pixel for pixel, the anti-aliased outline worked out at
// every pixel on its own: white (or the framed rim's grey) with the outline's coverage.
TEST(MainPanelArt, RoundedPicturesFollowTheOutlineAtEveryPixel) {
    for (const int radius : {1, 2, 3, 4, 7, 14, 24, 38, 90, 128}) {
        for (const bool framed : {false, true}) {
            if (framed && radius < 4) continue;  // framed pictures start at 4
            const engine::SpriteRef s =
                framed ? game::FramedSprite(radius) : game::RoundedSprite(radius);
            const int size = 2 * radius + 2;
            ASSERT_TRUE(s && s->hasPixels() && s->width == size && s->height == size) << radius;
            const float r = static_cast<float>(radius);
            size_t wrong = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const float cx = std::clamp(x + 0.5f, r, float(size - radius));
                    const float cy = std::clamp(y + 0.5f, r, float(size - radius));
                    const float d = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                    const float alpha = std::clamp(d + 0.5f, 0.0f, 1.0f);
                    const float shade =
                        framed ? 0.7f + 0.3f * std::clamp(d - 3 + 0.5f, 0.0f, 1.0f) : 1.0f;
                    const auto grey = static_cast<uint8_t>(std::lround(255 * shade));
                    const uint8_t* p = &s->pixels[(static_cast<size_t>(y) * size + x) * 4];
                    wrong += p[0] != grey || p[1] != grey || p[2] != grey ||
                             p[3] != static_cast<uint8_t>(std::lround(255 * alpha));
                }
            }
            EXPECT_EQ(wrong, 0u) << "radius " << radius << (framed ? " framed" : "");
            EXPECT_EQ(s->border, engine::Vector4(r, r, r, r));
        }
    }
}

}  // namespace
