#pragma once

#include "engine/scene/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The coin burst of the ad service's PlayerCoinEffect: a child "CoinEffect" of `parent` that
// throws a short spray of gold squares upwards when played, and waits until then.
engine::ParticleSystem& AddCoinBurst(engine::GameObject& parent);

}  // namespace game
