/*
 * Plants rows of random trees at a fixed spacing along the road's two directions and remembers
 * them for removal. Both public planters reduce to Plant with a unit step and a length, and
 * ClearAll destroys what PointList has gathered.
 */
#include "game/track/road/BuildCreater.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "game/track/scene/ListedObjects.h"

namespace game {

void BuildCreater::ClearAll() {
    DestroyListed(PointList);
}

void BuildCreater::PlantAlongX(const engine::Vector3& start, const engine::Vector3& end) {
    Plant(start, {1, 0, 0}, end.x - start.x);
}

void BuildCreater::PlantAlongZ(const engine::Vector3& start, const engine::Vector3& end) {
    Plant(start, {0, 0, -1}, start.z - end.z);
}

void BuildCreater::Plant(const engine::Vector3& start, const engine::Vector3& step,
                         float distance) {
    if (treedis <= 0 || Trees.empty()) return;
    // A length of 25.7 at spacing 10 gives 2 trees, at 0 and 10. A negative length, from an end
    // that lies before the start, plants none.
    const int count = static_cast<int>(std::trunc(distance)) / treedis;
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    for (int i = 0; i < count; ++i) {
        const std::string& path =
            Trees[static_cast<size_t>(random_.Range(0, static_cast<int>(Trees.size())))];
        engine::GameObject* tree = engine::Instantiate(*scene, path, &transform(), false);
        if (!tree) continue;
        tree->transform().setLocalPosition(start + step * static_cast<float>(treedis * i));
        tree->SetActive(true);
        PointList.emplace_back(tree);
    }
}

}  // namespace game
