#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "game/racing/car/CarController.h"

namespace game_test {

// A small hand-made race world, headless on a manual clock: road boxes on the layer "Road",
// the player's car of a given level on its root "CarParent" with the real model, physics,
// tweens, timers and the button. Every frame lasts one physics step (0.02 s), so steps can be
// counted exactly. Nothing of the main screen or the race hub exists unless a test adds it.
class RaceRig {
  public:
    static constexpr float kStep = 0.02f;

    explicit RaceRig(int carLevel = 1, float topSpeed = 20);
    ~RaceRig();

    // A static box on "Road" from `min` to `max` (world), its top at max.y.
    engine::GameObject& Road(const engine::Vector3& min, const engine::Vector3& max,
                             const char* name = "Road");
    // The same on the default layer (something to touch that is not road).
    engine::GameObject& Block(const engine::Vector3& min, const engine::Vector3& max,
                              const char* name = "Block");

    // Puts the car at `position`, readies it (yaw 90) and lets it settle for a few steps.
    void Ready(const engine::Vector3& position = {5, 0.05f, -7});
    // Ready, then CarStart.
    void StartAt(const engine::Vector3& position = {5, 0.05f, -7});

    void Frame();
    void Run(float seconds);
    // Runs until `done` holds (checked after every frame); the frames run, or -1 after `limit`.
    int RunUntil(const std::function<bool()>& done, float limit = 20);

    // The button's edges, felt in the next frame.
    void Press();
    void Release();
    void Tap();  // both in one frame

    engine::Scene& scene() { return scene_; }
    game::CarController& car() { return *car_; }
    engine::GameObject& root() { return car_->gameObject(); }

  private:
    engine::Scene scene_;
    engine::ManualClock clock_;
    engine::FrameLoop loop_;
    engine::PhysicsWorld physics_;
    game::CarController* car_ = nullptr;
    std::vector<std::function<void()>> pending_;
};

}  // namespace game_test
