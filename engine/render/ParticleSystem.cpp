#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/EffectView.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime(), EffectView::Open());
}

void ParticleSystem::Play() {
    if (!playing_) {
        elapsed_ = 0;
        emitCarry_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    Vector3 origin = t.position();
    Quaternion rotation = t.rotation();
    float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
        Particle p;
        // A direction in the cone: tilt from forward by up to `cone`, at a random turn.
        float tilt = cone * std::sqrt(Random01());
        float turn = 2.0f * std::numbers::pi_v<float> * Random01();
        Vector3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                      std::cos(tilt)};
        Vector3 dir = rotation * local;
        p.position = origin + dir * (shapeRadius * Random01());
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    Advance(dt, true);
}

void ParticleSystem::Advance(float dt, bool seen) {
    if (dt < 0) dt = 0;
    if (seen) {
        Vector3 gravity{0, -9.81f * gravityModifier, 0};
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    } else {
        particles_.clear();
    }

    if (!playing_) return;
    float active = dt;
    if (!loop) active = std::clamp(duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    emitCarry_ += active * std::max(rateOverTime, 0.0f);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    if (n > 0 && seen) Emit(n);
    if (!loop && elapsed_ >= duration && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace engine
