#pragma once

#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Random.h"
#include "engine/scene/Math.h"

namespace game {

// Number, distance and angle helpers shared by the screens and the car controllers.
struct MyExtension {
    // The big-number text of coin and diamond displays. From 1000 on, the amount divided by
    // the largest power of 1000 it reaches (up to 10^27), with exactly `fixNum` decimals rounded
    // half away from zero, then a suffix "k", "m", "b", "t", "aa", "ab", "ac", "ad" or "ae";
    // rounding never moves to the next suffix ("1000.00k"). Below 1000 (and for every negative
    // amount) the whole number, rounded half away from zero.
    static std::string FormatNum(const engine::Decimal& coin, int fixNum);
    // The same for a coin amount held as a double; amounts beyond the decimal range are
    // formatted from the double itself.
    static std::string FormatNum(double coin, int fixNum);

    // Whole metres with "m" below 1000, else kilometres with two decimals and "km".
    static std::string DistanceToString(float roadlength);

    // Each component above 180 loses 360; there is no lower bound.
    static engine::Vector3 ClampAngle180(engine::Vector3 angle);
    // The Euler degrees (each in 0..360) of the rotation looking along `angle` with the world's
    // up as up; the zero vector comes back unchanged.
    static engine::Vector3 ForwardToAngle(const engine::Vector3& angle);

    // `num` distinct elements of `source` in the order drawn, each uniformly among those left.
    // Asking for more than there are gives them all.
    template <class T>
    static std::vector<T> GetRandomList(const std::vector<T>& source, int num,
                                        engine::Random& random = engine::Random::Shared()) {
        std::vector<T> left = source;
        std::vector<T> picked;
        for (int n = 0; n < num && !left.empty(); ++n) {
            const int i = random.Range(0, static_cast<int>(left.size()));
            picked.push_back(left[static_cast<size_t>(i)]);
            left.erase(left.begin() + i);
        }
        return picked;
    }

    // True with the chance `value`: a draw in [0, 1) below it (so 0 never, 1 always). The first
    // form draws from the shared generator.
    static bool GetBool(float value) { return GetBool(engine::Random::Shared(), value); }
    static bool GetBool(engine::Random& random, float value) {
        return random.NextDouble() < static_cast<double>(value);
    }

    // The value under `key`, or the value type's default; never adds to the map.
    template <class Map>
    static typename Map::mapped_type TryGetValue(const Map& dic,
                                                 const typename Map::key_type& key) {
        const auto it = dic.find(key);
        return it == dic.end() ? typename Map::mapped_type{} : it->second;
    }
};

}  // namespace game
