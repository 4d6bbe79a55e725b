#pragma once

#include <memory>

namespace engine {

// The least a simulation can cost: one box resting on a plane in a Bullet world built and
// stepped with the settings PhysicsWorld uses (solver, broadphase, flags, the step call), with
// no scene around it. Benchmarks run it beside a game frame to tell the engine's share of the
// frame from the physics' own.
class BareBulletWorld {
  public:
    BareBulletWorld();
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // A frame of `frameSeconds` of scaled time: as many fixed steps as the frame loop would run
    // (0..n, the remainder carried to the next frame). Returns the steps run.
    int Frame(double frameSeconds);
    // The box's height above the plane's surface (its centre; 0.5 at rest).
    float boxHeight() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    double accumulator_ = 0;
};

}  // namespace engine
