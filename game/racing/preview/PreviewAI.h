#pragma once

#include "engine/scene/Math.h"
#include "game/racing/car/CarLamps.h"
#include "game/racing/car/CarMotion.h"

namespace game {

// The garage preview car, on the preview car root: a showroom car on every car's core
// (CarMotion) of which only the set-up, the start and the contact handling run. It stands at
// `startPos` with its wheels spinning at its car's speed and never drives, turns a corner, dies
// or finishes: it has no motion step, and its contacts count and land it without any of the
// road's markers (finish, obstacles, other cars, the kill plane). Its lamps (CarLamps) are
// switched by nothing in the game.
//
// Once it has landed after a set-up it stands: held still (kinematic) at `startPos`, which the
// showroom puts on its floor, upright, until the next set-up. Left to the solver, a resting
// body creeps by the rounding of every step, and the window would be drawn anew in every frame
// for a picture no one could tell from the last one. The contact end that the hold itself
// makes is no take-off: it changes nothing.
class PreviewAI : public CarMotion, public CarLamps {
  public:
    PreviewAI();

    // Scene value: where the preview car stands (world).
    engine::Vector3 startPos{0};

    // Its creation step is empty: the first set-up takes the rigid body.
    void Awake() override {}
    void FixedUpdate() override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Readies the car of `carItem` on the showroom floor and spins its wheels.
    void GameReady();
    void CarStart();
    // From its landing after a set-up to the next set-up.
    bool standing() const { return standing_; }
    // Nothing pushes the preview car.
    void GetHit(const engine::Vector3&, float, bool) override {}

  protected:
    // Landing on the floor: the turn towards the asked heading, and the trails come on.
    void Land() override;
    // Nothing reaches these: no death check, no kill plane, no finish marker, no other car.
    void Die() override {}
    bool PushedBy(const engine::GameObject&) const override { return false; }
    void Finished() override {}

  private:
    void SetTrails(bool on);
    bool awoken_ = false;
    bool standing_ = false;
};

}  // namespace game
