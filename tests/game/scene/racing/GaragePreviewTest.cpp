#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/SlotManager.h"
#include "game/racing/car/CarWheel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/preview/PreviewAI.h"
#include "game/racing/preview/PreviewCam.h"
#include "game/racing/preview/PreviewSolt.h"
#include "tests/game/scene/GameWorld.h"

namespace {

class GaragePreview : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(world.Start()); }
    game::GameController& Hub() { return *game::GameController::Instance(); }
    game::PreviewAI& Preview() {
        return *Hub()
                    .previewCarParent->transform()
                    .GetChild(0)
                    ->gameObject()
                    .GetComponent<game::PreviewAI>();
    }
    game_test::GameWorld world;
};

// Every change of car puts the new model on the preview car, standing at its place with its
// wheels spinning at the new car's speed and its trails on.
TEST_F(GaragePreview, ANewCarStandsReadyWithSpinningWheels) {
    game::SlotManager& tables = *game::SlotManager::Instance();
    Hub().UpdataCarPreView(tables.GetCarItemById(12), false);
    world.Frame();
    game::PreviewAI& car = Preview();
    EXPECT_EQ(car.carItem.ID, 12);
    // Standing on the showroom floor: the physics step moves it by rounding at most.
    EXPECT_LT(glm::length(car.transform().position() - car.startPos), 1e-4f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(car.curMoveSpeed, 0);
    EXPECT_FLOAT_EQ(car.roadMaxSpeed, tables.GetCarItemById(12).Speed);
    ASSERT_FALSE(car.carWheels.empty());
    for (auto& wheel : car.carWheels)
        EXPECT_TRUE(wheel->isTuring);
    for (auto& trail : car.trails)
        EXPECT_TRUE(trail->enabled());
}

// The showroom is lit for its camera: every face of the car's body that the camera sees takes
// the light head-on enough to show its paint, and the side, the front and the top each in a
// shade of their own, so that the car's shape reads in the small window.
TEST_F(GaragePreview, TheShowroomLightsEveryFaceOfTheCarItsCameraSees) {
    game::SlotManager& tables = *game::SlotManager::Instance();
    Hub().UpdataCarPreView(tables.GetCarItemById(1), false);
    world.Frame();
    engine::GameObject* eye = world.scene().Find("ShowroomCamera");
    ASSERT_TRUE(eye);
    const engine::Camera& camera = *eye->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera.ownLight) << "lit apart from the race world";
    const engine::Camera::OwnLight& light = *camera.ownLight;
    const engine::Vector3 towardsLight = -glm::normalize(light.direction);
    auto grey = [](const engine::Color& c) { return (c.r + c.g + c.b) / 3; };
    // How bright a white face of normal `n` shows.
    auto shown = [&](const engine::Vector3& n) {
        return grey(light.ambient) + grey(light.color) * std::max(0.0f, glm::dot(n, towardsLight));
    };
    engine::Transform* body = Preview().transform().Find("car01(Clone)/Box/Body");
    ASSERT_TRUE(body);
    const engine::Mesh& mesh = *body->gameObject().GetComponent<engine::MeshFilter>()->mesh;
    const engine::Matrix4 toWorld = body->localToWorldMatrix();
    int seen = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const engine::Vector3 at(toWorld * engine::Vector4(mesh.vertices[i], 1));
        const engine::Vector3 n =
            glm::normalize(engine::Vector3(toWorld * engine::Vector4(mesh.normals[i], 0)));
        if (glm::dot(n, glm::normalize(eye->transform().position() - at)) < 0.1f) continue;
        ++seen;
        EXPECT_GT(shown(n), 0.75f)
            << "a face turned to (" << n.x << ", " << n.y << ", " << n.z << ")";
    }
    EXPECT_GT(seen, 0);
    // The car faces +X; its right side, seen by the camera, faces -Z.
    const float side = shown({0, 0, -1}), front = shown({1, 0, 0}), top = shown({0, 1, 0});
    EXPECT_GT(std::abs(side - front), 0.05f);
    EXPECT_GT(std::abs(side - top), 0.05f);
    EXPECT_GT(std::abs(front - top), 0.05f);
}

// A grid car dropped on the preview area becomes the preview and race car; it stays in the grid.
TEST_F(GaragePreview, DroppingAGridCarOnThePreviewChoosesIt) {
    world.Frame();
    game::ItemUI* gridCar = nullptr;
    world.scene().ForEachOfType<game::ItemUI>([&](game::ItemUI& item) {
        if (!gridCar && item.isActiveAndEnabled()) gridCar = &item;
    });
    ASSERT_NE(gridCar, nullptr);
    game::PreviewSolt* drop = nullptr;
    world.scene().ForEachOfType<game::PreviewSolt>([&](game::PreviewSolt& s) { drop = &s; });
    ASSERT_NE(drop, nullptr) << "the main screen's preview area takes drops";
    game::SlotManager& slots = *game::SlotManager::Instance();
    Hub().currentCarId = 0;
    slots.PickItemUI = gridCar;
    slots.PickUpItem();
    engine::PointerEventData e;
    drop->OnDrop(e);
    EXPECT_EQ(Hub().currentCarId, gridCar->item.ID);
    EXPECT_EQ(Preview().carItem.ID, gridCar->item.ID);
    EXPECT_FALSE(slots.isPickedItem);
    EXPECT_TRUE(gridCar->gameObject().activeInHierarchy()) << "the car stays in its cell";
    // Without a drag a drop changes nothing.
    Hub().currentCarId = 0;
    drop->OnDrop(e);
    EXPECT_EQ(Hub().currentCarId, 0);
}

// Landed, the car stands still to the bit, held until the next car, and its wheels turn in
// steps: the window's picture changes only when they step, not in every frame.
TEST_F(GaragePreview, TheLandedCarStandsStillAndOnlyItsWheelsStepNowAndThen) {
    for (int i = 0; i < 10; ++i)
        world.Frame();
    game::PreviewAI& car = Preview();
    ASSERT_TRUE(car.standing());
    const engine::Vector3 at = car.transform().position();
    const engine::Quaternion pose = car.transform().rotation();
    EXPECT_LT(glm::length(at - car.startPos), 1e-4f);
    ASSERT_FALSE(car.carWheels.empty());
    engine::Transform& wheel = car.carWheels[0]->transform();
    int steps = 0;
    constexpr int kFrames = 120;
    for (int i = 0; i < kFrames; ++i) {
        const engine::Quaternion before = wheel.localRotation();
        world.Frame();
        steps += wheel.localRotation() != before;
        ASSERT_EQ(car.transform().position(), at) << "frame " << i;
        ASSERT_EQ(car.transform().rotation(), pose) << "frame " << i;
    }
    // A step once the frames' turn comes to a sixth of a turn.
    const float perFrame = car.carWheels[0]->m_fTurnSpeed / 60.0f;
    EXPECT_NEAR(steps, kFrames / std::ceil(60 / perFrame), 1);
    EXPECT_LT(steps, kFrames / 3);
    // A new car is let go to land again.
    Hub().UpdataCarPreView(game::SlotManager::Instance()->GetCarItemById(5), false);
    EXPECT_FALSE(Preview().standing());
    for (int i = 0; i < 10; ++i)
        world.Frame();
    EXPECT_TRUE(Preview().standing());
}

}  // namespace
