#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int kW = 100, kH = 200;
const Viewport kViewport{0, 0, kW, kH};

// The whole view, and a camera in a part of it (a preview window) drawn over it.
std::vector<ViewPart> Views(uint64_t whole, uint64_t window, PixelRect part = {10, 20, 30, 40}) {
    return {{{0, 0, kW, kH}, whole}, {part, window}};
}

FrameDamage::Result After(const std::vector<ViewPart>& first, const std::vector<ViewPart>& second,
                          uint64_t firstScene, uint64_t secondScene) {
    FrameDamage damage;
    const CanvasBatch batch;
    damage.Next(kW, kH, kViewport, firstScene, batch, 0, first);
    return damage.Next(kW, kH, kViewport, secondScene, batch, 0, second);
}

TEST(FrameDamage, AChangeInACamerasPartRedrawsThatPartAndAnyOtherChangeAll) {
    using Kind = FrameDamage::Kind;
    // Only the window's camera drew something else: its part.
    FrameDamage::Result r = After(Views(1, 2), Views(1, 3), 10, 11);
    EXPECT_EQ(r.kind, Kind::Part);
    EXPECT_EQ(r.rect, (PixelRect{10, 20, 30, 40}));
    // Nothing changed: nothing.
    EXPECT_EQ(After(Views(1, 2), Views(1, 2), 10, 10).kind, Kind::None);
    // The camera over the whole view changed, the window moved, a camera came, or the cameras
    // are not known: all.
    EXPECT_EQ(After(Views(1, 2), Views(4, 2), 10, 11).kind, Kind::All);
    EXPECT_EQ(After(Views(1, 2), Views(1, 2, {11, 20, 30, 40}), 10, 11).kind, Kind::All);
    std::vector<ViewPart> three = Views(1, 2);
    three.push_back({{0, 0, 5, 5}, 9});
    EXPECT_EQ(After(Views(1, 2), three, 10, 11).kind, Kind::All);
    EXPECT_EQ(After({}, {}, 10, 11).kind, Kind::All);
    // A digest of the whole that changed while none of its cameras did is not trusted.
    EXPECT_EQ(After(Views(1, 2), Views(1, 2), 10, 11).kind, Kind::All);
}

}  // namespace
}  // namespace engine
