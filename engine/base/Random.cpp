#include "engine/base/Random.h"

#include <chrono>

namespace engine {

Random::Random()
    : engine_(static_cast<uint32_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The width of the range may exceed INT_MAX; draw an offset in 64 bits.
    uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    std::uniform_int_distribution<uint64_t> offset(0, width - 1);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset(engine_)));
}

float Random::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding of the product may step just past an end; keep the result inside.
    float low = min < max ? min : max, high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: every result is exact and both ends are reachable.
    uint32_t bits = engine_() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

double Random::NextDouble() {
    return std::generate_canonical<double, 53>(engine_);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
