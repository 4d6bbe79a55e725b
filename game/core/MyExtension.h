#pragma once

#include "engine/scene/Math.h"

namespace game {

// Number, distance and angle helpers shared by the screens and the car controllers.
struct MyExtension {
    // Each component above 180 loses 360; there is no lower bound.
    static engine::Vector3 ClampAngle180(engine::Vector3 angle);
    // The Euler degrees (each in 0..360) of the rotation looking along `angle` with the world's
    // up as up; the zero vector comes back unchanged.
    static engine::Vector3 ForwardToAngle(const engine::Vector3& angle);

    // The value under `key`, or the value type's default; never adds to the map.
    template <class Map>
    static typename Map::mapped_type TryGetValue(const Map& dic,
                                                 const typename Map::key_type& key) {
        const auto it = dic.find(key);
        return it == dic.end() ? typename Map::mapped_type{} : it->second;
    }
};

}  // namespace game
