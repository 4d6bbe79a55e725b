/*
 * Checks how little of a frame FrameDamage asks to redraw: nothing, a list of rectangles or
 * everything. The answer depends on the call before, so the tests of Next call it twice on one
 * object: the first call lays down the old frame and its result is dropped, the second is compared
 * with it. The views carry numbers standing for what they draw, which the tests change by hand, so
 * nothing is rendered. Joined, which merges rectangles, is tested directly.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

constexpr int kW = 100, kH = 200;
const Viewport kViewport{0, 0, kW, kH};

// The whole view, and a camera in a part of it (a preview window) drawn over it.
std::vector<ViewPart> Views(uint64_t whole, uint64_t window, PixelRect part = {10, 20, 30, 40}) {
    // The empty item lists leave no mesh to narrow a change down to, so a changed number costs the
    // camera's whole part.
    return {{{0, 0, kW, kH}, whole, 0, {}}, {part, window, 0, {}}};
}

// Starts from a new FrameDamage each time, so no case sees another's frames, and passes the same
// empty canvas twice, so only the scene number and the views can differ.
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
    EXPECT_EQ(r.rects, (std::vector<PixelRect>{{10, 20, 30, 40}}));
    // Nothing changed: nothing.
    EXPECT_EQ(After(Views(1, 2), Views(1, 2), 10, 10).kind, Kind::None);
    // The camera over the whole view changed, the window moved, a camera came, or the cameras
    // are not known: all.
    EXPECT_EQ(After(Views(1, 2), Views(4, 2), 10, 11).kind, Kind::All);
    // Both cameras keep their numbers here; a shift of the window by one pixel is enough.
    EXPECT_EQ(After(Views(1, 2), Views(1, 2, {11, 20, 30, 40}), 10, 11).kind, Kind::All);
    std::vector<ViewPart> three = Views(1, 2);
    three.push_back({{0, 0, 5, 5}, 9, 0, {}});
    EXPECT_EQ(After(Views(1, 2), three, 10, 11).kind, Kind::All);
    EXPECT_EQ(After({}, {}, 10, 11).kind, Kind::All);
    // A digest of the whole that changed while none of its cameras did is not trusted.
    EXPECT_EQ(After(Views(1, 2), Views(1, 2), 10, 11).kind, Kind::All);
}

TEST(FrameDamage, ChangesApartStayApartAndOnlyCheapOrOverlappingOnesAreJoined) {
    using Rects = std::vector<PixelRect>;
    // Common bounds of the far pair would take 70 x 150 = 10,500 pixels against 4,400 in the two
    // rectangles, so they stay apart. In the case with a third, the first two join to {0, 0, 20,
    // 10}, which overlaps {15, 5, 10, 10} and grows to 25 x 15.
    const struct {
        const char* what;
        Rects given, joined;
    } cases[] = {
        {"far apart: a text at the top and a window in the middle",
         {{10, 10, 40, 20}, {20, 100, 60, 60}},
         {{10, 10, 40, 20}, {20, 100, 60, 60}}},
        {"overlapping, however little their bounds add",
         {{0, 0, 100, 10}, {90, 5, 10, 100}},
         {{0, 0, 100, 105}}},
        {"side by side: their bounds add nothing",
         {{0, 0, 10, 10}, {10, 0, 10, 10}},
         {{0, 0, 20, 10}}},
        {"a join that then meets a third",
         {{0, 0, 10, 10}, {10, 0, 10, 10}, {15, 5, 10, 10}},
         {{0, 0, 25, 15}}},
        {"empty ones are dropped", {{5, 5, 0, 10}, {0, 0, 4, 4}}, {{0, 0, 4, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameDamage::Joined(c.given), c.joined);
    }
}

TEST(FrameDamage, TwoCamerasThatChangedApartRedrawTheirOwnPartsAndAPartCoveringMostRedrawsAll) {
    FrameDamage damage;
    const CanvasBatch batch;
    const auto views = [](uint64_t a, uint64_t b, PixelRect second) {
        return std::vector<ViewPart>{
            {{0, 0, kW, kH}, 1, 0, {}}, {{0, 0, 20, 20}, a, 0, {}}, {second, b, 0, {}}};
    };
    damage.Next(kW, kH, kViewport, 1, batch, 0, views(1, 1, {60, 150, 30, 30}));
    FrameDamage::Result r =
        damage.Next(kW, kH, kViewport, 2, batch, 0, views(2, 2, {60, 150, 30, 30}));
    EXPECT_EQ(r.kind, FrameDamage::Kind::Part);
    // The two parts hold 1,300 of the 20,000 pixels, while their common bounds would take 90 x 180
    // = 16,200.
    EXPECT_EQ(r.rects, (std::vector<PixelRect>{{0, 0, 20, 20}, {60, 150, 30, 30}}));
    EXPECT_EQ(r.pixels(), 20 * 20 + 30 * 30);

    // This call only sets the old frame for the next one. The second part now holds 15,000 of the
    // 20,000 pixels, and the answer becomes one rectangle over the whole frame.
    damage.Next(kW, kH, kViewport, 1, batch, 0, views(1, 1, {0, 30, 100, 150}));
    r = damage.Next(kW, kH, kViewport, 2, batch, 0, views(2, 2, {0, 30, 100, 150}));
    EXPECT_EQ(r.kind, FrameDamage::Kind::All);
    EXPECT_EQ(r.rects, (std::vector<PixelRect>{{0, 0, kW, kH}}));
}

TEST(FrameDamage, ACameraWhoseMeshesAloneChangedRedrawsTheirBoundsBeforeAndAfter) {
    using Rects = std::vector<PixelRect>;
    const PixelRect part{10, 20, 60, 60};
    // Each item pairs a number for the mesh's state with its bounds: turned has the wheel's bounds
    // but another number, so a change in place is still seen.
    const ViewItem car{1, {20, 30, 30, 20}}, wheel{2, {22, 44, 6, 6}}, turned{3, {22, 44, 6, 6}};
    const ViewItem moved{5, {50, 60, 6, 6}}, outside{4, {0, 0, 15, 25}};
    const ViewPart shown{part, 100, 7, {car, wheel}};
    const struct {
        const char* what;
        // The number after the part, 100 before and 101 to 105 here, marks the camera as changed
        // in every case; the next one, 7, stays equal when only meshes differ. The moved wheel
        // spans x 22 to 56 and y 44 to 66, hence 34 x 22. The outside mesh ends at x 15, y 25; cut
        // to a part that starts at 10, 20 it leaves 5 x 5.
        ViewPart now;
        Rects redrawn;
    } cases[] = {
        {"a wheel turned in place", {part, 101, 7, {car, turned}}, {{22, 44, 6, 6}}},
        {"a wheel moved: where it was and where it is, joined as they are near",
         {part, 102, 7, {car, moved}},
         {{22, 44, 34, 22}}},
        {"a mesh came in, in part outside the camera's part",
         {part, 103, 7, {car, wheel, outside}},
         {{10, 20, 5, 5}}},
        {"the camera moved or its light changed", {part, 104, 8, {car, wheel}}, {part}},
        {"the meshes both draw came in another order", {part, 105, 7, {wheel, car}}, {part}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        const CanvasBatch batch;
        damage.Next(kW, kH, kViewport, 1, batch, 0, {shown});
        const FrameDamage::Result r = damage.Next(kW, kH, kViewport, 2, batch, 0, {c.now});
        EXPECT_EQ(r.kind, FrameDamage::Kind::Part);
        EXPECT_EQ(r.rects, c.redrawn);
    }
}

// A change of the 3D view wholly under an opaque piece of the canvas (a pop-up's card over the
// garage window) is not redrawn; one that a piece only dims, covers in part, clips away or
// draws over a see-through texel is.
TEST(FrameDamage, WhatAnOpaqueCanvasPieceHidesOfTheViewIsNotRedrawn) {
    // A 4 x 4 picture whose left column is see-through.
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    // Clears the alpha byte of column 0 in each row: bytes 3, 19, 35 and 51. That column spans u
    // from 0 to 0.25.
    for (int y = 0; y < 4; ++y)
        rgba[(y * 4) * 4 + 3] = 0;
    const CanvasTexture picture{7, 1, 4, 4, rgba.data()};
    const CanvasRect card{0, 0, 100, 100};
    const Color white{1, 1, 1, 1};
    const struct {
        const char* what;
        std::function<void(CanvasBatch&)> fill;
        bool hidden;
    } cases[] = {
        {"an untextured card", [&](CanvasBatch& b) { b.AddQuad(card, white); }, true},
        {"a card of the picture's opaque columns",
         [&](CanvasBatch& b) {
             b.AddQuad(card, white, picture, {0.5f, 0, 0.5f, 1});
         },
         true},
        {"the two triangles of a piece that fall on the opaque columns",
         [&](CanvasBatch& b) {
             std::vector<CanvasVertex> v;
             const auto cell = [&](CanvasRect r, float u0, float u1) {
                 const CanvasVertex a{{r.x, r.y}, {u0, 0}, white},
                     c{{r.x + r.width, r.y + r.height}, {u1, 1}, white};
                 const CanvasVertex d{{r.x + r.width, r.y}, {u1, 0}, white},
                     e{{r.x, r.y + r.height}, {u0, 1}, white};
                 v.insert(v.end(), {a, e, c, a, c, d});
             };
             // A strip 5 wide takes the see-through column and the rest takes opaque ones. The
             // wheel, at x 22 to 28, lies under the rest, so the strip must not spoil the result.
             cell({0, 0, 5, 100}, 0, 0.25f);
             cell({5, 0, 95, 100}, 0.5f, 1);
             b.AddTriangles(v, picture);
         },
         true},
        {"a card of alpha 0.9",
         [&](CanvasBatch& b) {
             b.AddQuad(card, {1, 1, 1, 0.9f});
         },
         false},
        {"a card over a see-through texel",
         [&](CanvasBatch& b) {
             // Here u runs from 0.25 to 1, starting right at the edge of the see-through column,
             // while the opaque card above starts at 0.5. Over the wheel u is already past 0.41,
             // so the piece is judged as a whole and not by the texels above the change.
             b.AddQuad(card, white, picture, {0.25f, 0, 0.75f, 1});
         },
         false},
        {"a card over part of the change",
         [&](CanvasBatch& b) {
             b.AddQuad({0, 0, 24, 100}, white);
         },
         false},
        {"a card clipped away from the change",
         [&](CanvasBatch& b) {
             // The clip starts at x 60 and the wheel ends at 28, so none of the card is left over
             // it.
             b.SetClip({60, 0, 40, 100});
             b.AddQuad(card, white);
         },
         false},
    };
    const PixelRect part{10, 20, 60, 60};
    const ViewItem car{1, {20, 30, 30, 20}}, wheel{2, {22, 44, 6, 6}}, turned{3, {22, 44, 6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasBatch batch;
        // Canvas and frame get the same size, so the cards' coordinates match the pixels of the
        // mesh bounds.
        batch.width = kW;
        batch.height = kH;
        c.fill(batch);
        FrameDamage damage;
        // Both calls get the same batch, so the canvas adds no change of its own and the wheel's
        // number decides the result.
        damage.Next(kW, kH, kViewport, 1, batch, 0, {{part, 100, 7, {car, wheel}}});
        const FrameDamage::Result r =
            damage.Next(kW, kH, kViewport, 2, batch, 0, {{part, 101, 7, {car, turned}}});
        EXPECT_EQ(r.kind, c.hidden ? FrameDamage::Kind::None : FrameDamage::Kind::Part);
    }
}

}  // namespace
}  // namespace engine
