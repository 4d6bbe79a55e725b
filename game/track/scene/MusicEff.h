#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/scene/RoadsideDresser.h"

namespace game {

// The spectrum-bar dresser of the roadside. This game places no bars: its segment operations
// do nothing, and ClearAll only empties what a scene may have listed.
class MusicEff : public engine::Component, public RoadsideDresser {
  public:
    std::vector<engine::Ref<engine::GameObject>> PointList;

    void AddPointLeftDir0(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointRightDir0(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointLeftDir1(const engine::Vector3&, const engine::Vector3&) override {}
    void AddPointRightDir1(const engine::Vector3&, const engine::Vector3&) override {}

    // Stops the tweens of, and destroys, every listed object that still exists; empties the
    // list.
    void ClearAll();
};

}  // namespace game
