#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CanvasBatch.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Camera;
using engine::TextMesh;
using engine::Vector2;
using engine::Vector3;

// A camera at the origin looking along +Z with a 60 degree view, drawing 720 x 1280 pixels.
class TextMeshTest : public testing::Test {
  protected:
    void SetUp() override {
        camera = &scene.CreateObject("Camera").AddComponent<Camera>();
        camera->pixelSize = {720, 1280};
        camera->aspect = 720.0f / 1280.0f;
    }
    engine::Scene scene;
    Camera* camera = nullptr;
    const Vector2 canvas{360, 640};  // half the pixels: canvas units, not pixels
};

TEST_F(TextMeshTest, ALabelIsPlacedWhereTheCameraSeesItAndShrinksWithDistance) {
    const auto ahead = TextMesh::Place(*camera, {0, 0, 10}, 1, canvas);
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->centre.x, 180, 0.01);
    EXPECT_NEAR(ahead->centre.y, 320, 0.01);
    const float viewHeight = 2 * 10 * std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(ahead->lineHeight, 640 / viewHeight, 0.01);
    const auto far = TextMesh::Place(*camera, {0, 0, 20}, 1, canvas);
    ASSERT_TRUE(far);
    EXPECT_NEAR(far->lineHeight, ahead->lineHeight / 2, 0.01);
    // Up in the world is up on the canvas, whose y runs down.
    const auto above = TextMesh::Place(*camera, {0, 2, 10}, 1, canvas);
    ASSERT_TRUE(above);
    EXPECT_LT(above->centre.y, ahead->centre.y);
}

TEST_F(TextMeshTest, NothingBehindTheCameraOrFarOffScreen) {
    EXPECT_FALSE(TextMesh::Place(*camera, {0, 0, -5}, 1, canvas));
    EXPECT_FALSE(TextMesh::Place(*camera, {0, 0, 0.1f}, 1, canvas));
    EXPECT_FALSE(TextMesh::Place(*camera, {500, 0, 10}, 1, canvas));
}

TEST_F(TextMeshTest, PaintingDrawsActiveLabelsOnly) {
    engine::TextRenderer text;
    if (!text.ok()) GTEST_SKIP() << "no font";
    engine::GameObject& o = scene.CreateObject("Label");
    o.transform().setPosition({0, 0, 10});
    auto& label = o.AddComponent<TextMesh>();
    label.text = "Ab";
    label.outlineColor.a = 0;
    engine::CanvasBatch batch;
    batch.width = canvas.x;
    batch.height = canvas.y;
    TextMesh::PaintAll(scene, batch, text);
    EXPECT_EQ(batch.vertices().size(), 2u * 4u);  // one quad per glyph
    batch.Clear();
    o.SetActive(false);
    TextMesh::PaintAll(scene, batch, text);
    EXPECT_TRUE(batch.vertices().empty());
}

// A name over a car near an edge is moved in whole; one whose car is off the canvas is left.
TEST_F(TextMeshTest, LabelsOfCarsOnTheCanvasStayInsideIt) {
    const Vector2 size{100, 20};
    struct Case {
        Vector2 centre, origin;
    };
    const Case cases[] = {
        {{180, 320}, {130, 310}},  // in the middle: centred
        {{350, 320}, {257, 310}},  // at the right edge: pulled in, 3 from the edge
        {{10, 5}, {3, 3}},         // in the top left corner: both ways
        {{400, 320}, {350, 310}},  // the car is off the canvas: as it falls
    };
    for (const Case& c : cases) {
        const Vector2 origin = TextMesh::KeptOnCanvas(c.centre, size, canvas, 3);
        EXPECT_NEAR(origin.x, c.origin.x, 0.01) << c.centre.x << "," << c.centre.y;
        EXPECT_NEAR(origin.y, c.origin.y, 0.01) << c.centre.x << "," << c.centre.y;
    }
    // Wider than the canvas: centred on its car.
    EXPECT_NEAR(TextMesh::KeptOnCanvas({350, 320}, {400, 20}, canvas, 3).x, 150, 0.01);
}

// The painted glyphs of a car's label at the canvas edge all lie on the canvas.
TEST_F(TextMeshTest, APaintedLabelAtTheEdgeIsWhole) {
    engine::TextRenderer text;
    if (!text.ok()) GTEST_SKIP() << "no font";
    engine::GameObject& o = scene.CreateObject("Label");
    // At depth 10 the view is 6.5 units wide: x 3.2 sits at the right edge.
    o.transform().setPosition({3.2f, 0, 10});
    auto& label = o.AddComponent<TextMesh>();
    label.text = "Opponent";
    engine::CanvasBatch batch;
    batch.width = canvas.x;
    batch.height = canvas.y;
    TextMesh::PaintAll(scene, batch, text);
    ASSERT_FALSE(batch.vertices().empty());
    for (const engine::CanvasVertex& v : batch.vertices()) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_LE(v.position.x, canvas.x);
    }
}

// A name whose own centre lies beyond the edge is kept whole while any of its car can show,
// and left where it falls once the car is gone.
TEST_F(TextMeshTest, ANameIsKeptWholeWhileAnyOfItsCarShows) {
    engine::TextRenderer text;
    if (!text.ok()) GTEST_SKIP() << "no font";
    engine::GameObject& car = scene.CreateObject("Car");
    engine::GameObject& o = car.AddChild("Label");
    o.transform().setLocalPosition({0, 4, 0});
    auto& label = o.AddComponent<TextMesh>();
    label.text = "Opponent";
    label.subjectRadius = 2.5f;
    // At depth 10 the view is 6.5 units wide: its left edge lies at x -3.25.
    const struct {
        float carX;
        bool whole;
    } cases[] = {{-3.6f, true}, {-3, true}, {-7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carX);
        car.transform().setPosition({c.carX, 0, 10});
        engine::CanvasBatch batch;
        batch.width = canvas.x;
        batch.height = canvas.y;
        TextMesh::PaintAll(scene, batch, text);
        ASSERT_FALSE(batch.vertices().empty());
        float left = canvas.x;
        for (const engine::CanvasVertex& v : batch.vertices())
            left = std::min(left, v.position.x);
        EXPECT_EQ(left >= 0, c.whole) << left;
    }
}

}  // namespace
