#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Camera-facing particles simulated on the scaled clock. New particles fly along the object's
// forward within a cone of `coneAngle` degrees; they start at the object's position, spread
// over a ball of `shapeRadius` (Shape::Cone) or anywhere in a box of `boxSize` centred on the
// object and turned with it (Shape::Box, for weather that fills a view). Size and colour blend
// from their start to their end value over each particle's life. In Space::Local particles
// live in the object's frame and move with it, so an emitter on a camera keeps filling the
// view however fast the camera travels. Its Update simulates only while an effect view is open
// (EffectView): without one it runs its play clock alone, holding no particles, so a one-shot
// system ends with its duration. Stopped and empty, it leaves the scene's Update walk until it
// plays or emits again.
//
// What a step emits at its rate is born over the step, not all at its end: each particle is as
// old as the time since its birth, and in Space::World it starts from where the object was then
// along its way since the last step (the way is forgotten when the system starts playing or is
// switched off, so a jump between races draws no line). A moving exhaust thus leaves a plume,
// not a row of clumps, one a frame. Each system draws its own random numbers (seeded from its
// object), so two alike side by side do not move in step.
class ParticleSystem : public Component {
  public:
    enum class Shape { Cone, Box };
    enum class Space { World, Local };
    // How one particle is drawn: a soft round puff, a streak stretched along its motion
    // (rain), a six-armed flake (snow), or a flat card that tumbles as it falls (confetti).
    enum class Look { Soft, Streak, Flake, Card };

    struct Particle {
        Vector3 position;  // in world space, or in the object's frame in Space::Local
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;  // start size; the drawn size is size * the size over life
        Color tint{};    // one of `startColors`, white without them
        float spin = 0;  // degrees; a Card turns and tumbles with it
        float spinSpeed = 0;
    };

    // Settings.
    bool loop = true;
    bool playOnAwake = true;
    float duration = 5;       // seconds of emission per loop
    float rateOverTime = 10;  // particles per second while playing
    float startLifetime = 1;  // seconds
    float startSpeed = 5;     // units per second
    float startSize = 1;      // units
    // Each new particle's start size, speed and lifetime differ at random from the settings by
    // up to these shares of them, either way (0: all alike).
    float startSizeVariation = 0, startSpeedVariation = 0, startLifetimeVariation = 0;
    float gravityModifier = 0;  // times 9.81 units per second squared, downwards
    float shapeRadius = 0;      // emission sphere
    float coneAngle = 25;       // degrees around forward
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;  // multipliers
    Color startColor = {};
    Color endColor = {};  // colour at the end of a particle's life
    // When set, each new particle takes one of these at random, times the blend above.
    std::vector<Color> startColors;
    size_t maxParticles = 1000;
    Shape shape = Shape::Cone;
    Vector3 boxSize{1, 1, 1};  // Shape::Box
    Space simulationSpace = Space::World;
    Look look = Look::Soft;
    // A Streak is as long as the way the particle travels in this many seconds (and never
    // shorter than it is wide).
    float streakSeconds = 0.05f;
    float maxSpinSpeed = 0;  // degrees per second, either way; drawn by a Card
    // Seen from nearer than `cameraFadeFar` a particle fades, and from `cameraFadeNear` or
    // nearer it is gone (both 0: no fading): rain that fills a camera's view would otherwise
    // draw its nearest drops as bars across it.
    float cameraFadeNear = 0, cameraFadeFar = 0;

    void Play();
    // Stops emitting; live particles run out their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` (Update does, with the scaled step, while effects are
    // seen; tests may call it).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || elapsed_ < duration); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // What a particle looks like now.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // Where it is now, and the way it moves, in world space.
    Vector3 WorldPositionOf(const Particle& p) const;
    Vector3 WorldVelocityOf(const Particle& p) const;
    // How much of a particle shows seen from `distance` away (1 unless it fades near the eye).
    float CameraFade(float distance) const;
    void Seed(uint32_t seed) { random_.seed(seed); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    // The play clock and the emission count; the particles only when `seen`.
    void Advance(float dt, bool seen);
    // Emits `count` particles born evenly over the first `span` seconds of a step `dt` long
    // that ends now; in Space::World from the way from `from` (world space) to the object.
    void EmitOver(int count, float span, float dt, const Vector3* from);
    float Random01();
    // 1 varied at random by up to `share` either way.
    float Varied(float share);
    Vector3 RandomInBall();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    // Where the object was at the end of the last step, while its way is followed.
    Vector3 lastPosition_{0};
    bool wayKnown_ = false;
    std::minstd_rand random_{12345};
};

}  // namespace engine
