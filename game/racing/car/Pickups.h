#pragma once

#include "engine/scene/Component.h"

namespace game {

// Spins its object about its own up axis by `speed` degrees every physics step.
class RotateSelf : public engine::Component {
  public:
    float speed = 2;
    void FixedUpdate() override;
};

// A coin or diamond lying on the endless road; the object also carries a trigger box and a
// RotateSelf. Eat plays the collect animation and then destroys the pickup; the trigger is off
// from the first call, so a pickup touched twice in one step is collected once.
class Pickup : public engine::Component {
  public:
    void Eat();
    bool eaten() const { return eaten_; }

  private:
    bool eaten_ = false;
};

class CoinInScene : public Pickup {};
class DiamondInScene : public Pickup {};

}  // namespace game

#include <string>
#include <vector>

namespace game {

// Registers the endless road's pickup templates, a coin and a diamond, and returns their
// resource paths. Safe to call again.
std::vector<std::string> RegisterPickupTemplates();

}  // namespace game
