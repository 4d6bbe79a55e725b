#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable pseudo-random source (Mersenne twister). The same seed gives the same sequence.
class Random {
  public:
    Random();  // seeded from the clock
    explicit Random(uint32_t seed) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // An integer in [min, max); min itself when max <= min.
    int Range(int min, int max);
    // A float between min and max, both ends included (either order).
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();
    // A double in [0, 1), 1 excluded.
    double NextDouble();

    // The process-wide instance for callers without a generator of their own. Seeded from the
    // clock at first use; tests re-seed it.
    static Random& Shared();

  private:
    std::mt19937 engine_;
};

}  // namespace engine
