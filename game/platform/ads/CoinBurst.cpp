#include "game/platform/ads/CoinBurst.h"

#include "engine/render/ParticleSystem.h"

namespace game {

engine::ParticleSystem& AddCoinBurst(engine::GameObject& parent) {
    engine::GameObject& burst = parent.AddChild("CoinEffect");
    burst.transform().setEulerAngles({-90, 0, 0});  // forward points up
    burst.SetActive(false);  // set up before it wakes, so that it waits to be played
    auto& ps = burst.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.3f;
    ps.rateOverTime = 60;
    ps.startLifetime = 0.8f;
    ps.startSpeed = 4;
    ps.startSize = 0.15f;
    ps.gravityModifier = 0.8f;
    ps.coneAngle = 35;
    ps.startColor = engine::Color::FromHex(0xFFC300);
    ps.endColor = engine::Color::FromHex(0xFFC300, 0);
    burst.SetActive(true);
    return ps;
}

}  // namespace game
