#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/scene/RoadsideDresser.h"

namespace game {

// The tree dresser, on the tree holder (an object at the scene origin without rotation or
// scale). Along every roadside segment it plants trees `treedis` apart, the first on the
// segment's start, each a template picked at random from `Trees`. Trees stay until ClearAll.
class BuildCreater : public engine::Component, public RoadsideDresser {
  public:
    // Scene values: the spacing in world units (positive) and the tree templates (not empty).
    int treedis = 10;
    std::vector<std::string> Trees;

    // Every tree planted since the last clear, in planting order.
    std::vector<engine::Ref<engine::GameObject>> PointList;

    // The tree choice follows this seed from here on (the road builder seeds it with the road
    // id, so a road always looks the same).
    void Reseed(uint32_t seed) { random_.Seed(seed); }

    void AddPointLeftDir0(const engine::Vector3& start, const engine::Vector3& end) override {
        PlantAlongX(start, end);
    }
    void AddPointRightDir0(const engine::Vector3& start, const engine::Vector3& end) override {
        PlantAlongX(start, end);
    }
    void AddPointLeftDir1(const engine::Vector3& start, const engine::Vector3& end) override {
        PlantAlongZ(start, end);
    }
    void AddPointRightDir1(const engine::Vector3& start, const engine::Vector3& end) override {
        PlantAlongZ(start, end);
    }

    // Stops the tweens of, and destroys, every tree that still exists; empties PointList.
    void ClearAll();

  private:
    void PlantAlongX(const engine::Vector3& start, const engine::Vector3& end);
    void PlantAlongZ(const engine::Vector3& start, const engine::Vector3& end);
    // Plants `count` trees from `start`, `treedis` apart along `step`'s direction.
    void Plant(const engine::Vector3& start, const engine::Vector3& step, float distance);

    engine::Random random_{1};
};

}  // namespace game
