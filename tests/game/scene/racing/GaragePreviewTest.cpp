#include <gtest/gtest.h>

#include <cmath>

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
