/*
 * Simulates particles and works out how each looks at its present age. Every frame Update hands
 * the scaled step to Advance, which ages and moves the live particles, drops the expired ones, and
 * then turns rate and time into a count for EmitOver. New ones come last because they are born
 * already aged and moved; the other order would advance them twice. When stopped and empty the
 * system leaves the update walk, and Play and the emitting calls bring it back.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/EffectView.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    // Its own numbers, the same from run to run of the same game.
    random_.seed(12345u + 2654435761u * static_cast<uint32_t>(gameObject().GetInstanceID()));
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // The object may be moved while switched off; forgetting its way keeps the next step from
    // spreading particles along that jump.
    wayKnown_ = false;
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime(), EffectView::Open());
    // Stopped with nothing left in flight, it has nothing to do until it plays or emits again
    // (a car's smoke waits most of a race).
    if (!playing_ && particles_.empty()) StepOutOfUpdate();
}

void ParticleSystem::Play() {
    // A call while already playing does not restart the clock or lose the fraction of a particle
    // carried over.
    if (!playing_) {
        elapsed_ = 0;
        emitCarry_ = 0;
        wayKnown_ = false;
    }
    playing_ = true;
    StepBackIntoUpdate();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

float ParticleSystem::Varied(float share) {
    // A share of 0.2 gives a factor from 0.8 to 1.2. With no share no random number is drawn.
    return share > 0 ? 1 + share * (2 * Random01() - 1) : 1;
}

Vector3 ParticleSystem::RandomInBall() {
    // Rejection keeps the points even over the ball's volume.
    for (;;) {
        // The ball fills about 52% of the cube the points are drawn from, so a point takes about
        // two tries on average.
        Vector3 v{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        if (glm::dot(v, v) <= 1) return v;
    }
}

void ParticleSystem::Emit(int count) {
    // With span and step both 0 the particles start at age 0, from where the object is now.
    EmitOver(count, 0, 0, nullptr);
}

void ParticleSystem::EmitOver(int count, float span, float dt, const Vector3* from) {
    const Transform& t = transform();
    const bool local = simulationSpace == Space::Local;
    // In local space positions are relative to the object, so origin and rotation are neutral here
    // and the world matrix is applied on reading.
    const Vector3 here = local ? Vector3(0) : t.position();
    const Quaternion rotation = local ? Quaternion(1, 0, 0, 0) : t.rotation();
    // The square root in the tilt below offsets crowding around the axis: with a cone of 25
    // degrees a quarter of the draws fall within 12.5.
    float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Stops at the limit, so of a batch that does not fit, the earliest born are kept.
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
        Particle p;
        // A direction in the cone: tilt from forward by up to `cone`, at a random turn.
        float tilt = cone * std::sqrt(Random01());
        float turn = 2.0f * std::numbers::pi_v<float> * Random01();
        Vector3 dir{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                    std::cos(tilt)};
        Vector3 offset =
            shape == Shape::Box
                ? Vector3(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f) * boxSize
                : RandomInBall() * shapeRadius;
        // Born within the step, where the object was then.
        const float born = span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // Four particles over a full step of 0.1 s are born at 0.0125, 0.0375, 0.0625 and 0.0875
        // s; the first starts an eighth of the way from `from` to here.
        const Vector3 origin = from && dt > 0 && !local ? glm::mix(*from, here, born / dt) : here;
        p.velocity = rotation * dir * (startSpeed * Varied(startSpeedVariation));
        // Kept above zero because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(startLifetime * Varied(startLifetimeVariation), 1e-3f);
        // Held just below the lifetime, so that a particle shorter lived than the step is still
        // there to be drawn once.
        p.age = std::min(dt - born, p.lifetime * 0.999f);
        p.position = origin + rotation * offset + p.velocity * p.age;
        p.size = startSize * Varied(startSizeVariation);
        if (!startColors.empty()) {
            auto pick = static_cast<size_t>(Random01() * static_cast<float>(startColors.size()));
            // The draw can round up to the full count, so the index is held to the last colour.
            p.tint = startColors[std::min(pick, startColors.size() - 1)];
        }
        p.spin = 360 * Random01();
        p.spinSpeed = maxSpinSpeed * (2 * Random01() - 1);
        particles_.push_back(p);
    }
    if (!particles_.empty()) StepBackIntoUpdate();
}

void ParticleSystem::Simulate(float dt) {
    // Counts as seen, so particles move and are born even with no effect view open.
    Advance(dt, true);
}

void ParticleSystem::Advance(float dt, bool seen) {
    if (dt < 0) dt = 0;
    if (seen) {
        Vector3 gravity{0, -9.81f * gravityModifier, 0};
        // Down is the world's down, also in the object's turned frame.
        if (simulationSpace == Space::Local)
            gravity = glm::inverse(transform().rotation()) * gravity;
        for (Particle& p : particles_) {
            p.age += dt;
            // Velocity changes first, and the position then moves by the new velocity.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.spin += p.spinSpeed * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    } else {
        particles_.clear();
    }
    // The way the object came since the last step.
    const Vector3 from = lastPosition_;
    // Read before the flag is renewed below: the way counts only if the previous step was seen as
    // well as this one.
    const bool wayKnown = wayKnown_ && seen;
    lastPosition_ = transform().position();
    wayKnown_ = seen;

    if (!playing_) return;
    float active = dt;
    // A system that does not loop emits only for what is left of its duration: at 4.95 s of 5, a
    // step of 0.1 s emits for 0.05 s.
    if (!loop) active = std::clamp(duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    // The fraction waits for later steps: 10 a second at 60 steps a second adds about 0.17 each
    // time, so one particle comes about every sixth step.
    emitCarry_ += active * std::max(rateOverTime, 0.0f);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    // Unseen, the whole particles have already been taken off the carry and are lost, so no burst
    // follows when a view opens.
    if (n > 0 && seen) EmitOver(n, active, dt, wayKnown ? &from : nullptr);
    // A one-shot system still counts as playing until its last particle is gone.
    if (!loop && elapsed_ >= duration && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    // The tint multiplies each channel, alpha included, so a white tint leaves the blend as it is.
    return {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
}

float ParticleSystem::CameraFade(float distance) const {
    // Equal or reversed limits turn fading off, which also avoids a division by zero. With near 2
    // and far 6, a distance of 3 gives 0.25.
    if (!(cameraFadeFar > cameraFadeNear)) return 1;
    return std::clamp((distance - cameraFadeNear) / (cameraFadeFar - cameraFadeNear), 0.0f, 1.0f);
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    if (simulationSpace == Space::World) return p.position;
    return Vector3(transform().localToWorldMatrix() * Vector4(p.position, 1));
}

Vector3 ParticleSystem::WorldVelocityOf(const Particle& p) const {
    if (simulationSpace == Space::World) return p.velocity;
    // The 0 as fourth component leaves out the object's position, which must not affect a
    // direction; WorldPositionOf passes 1 to include it.
    return Vector3(transform().localToWorldMatrix() * Vector4(p.velocity, 0));
}

}  // namespace engine
