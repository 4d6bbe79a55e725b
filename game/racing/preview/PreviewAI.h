#pragma once

#include "engine/scene/Math.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/CarLamps.h"

namespace game {

// The garage preview car: a showroom copy of a race car of which only the set-up, the start and
// the contact handling run. It stands at `startPos` with its wheels spinning at its car's speed
// and never drives, turns a corner, dies or finishes. Its lamps (CarLamps) are switched by
// nothing in the game.
class PreviewAI : public CarController, public CarLamps {
  public:
    PreviewAI() : CarLamps(static_cast<engine::Component&>(*this)) {}

    // Scene value: where the preview car stands (world).
    engine::Vector3 startPos{0};

    void Awake() override;
    void Start() override;
    void Update() override {}
    void FixedUpdate() override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Readies the car of `carItem` on the showroom floor and spins its wheels.
    void GameReady();
    void CarStart();

  private:
    void SetTrails(bool on);
    bool awoken_ = false;
};

}  // namespace game
