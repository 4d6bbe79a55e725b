#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/data/CarItem.h"

namespace game {

class PreviewAI;

// The holder of the garage preview car: its first child is the preview car root (a PreviewAI),
// whose first child is the current model. It places each new model in the showroom and owns a
// repeating exhaust puff; on its first frame it makes the main screen's window onto the
// showroom the drop target for grid cars (PreviewSolt).
class PreviewCam : public engine::Component {
  public:
    static constexpr double kFirstPuff = 1, kPuffEvery = 3;

    engine::Ref<engine::GameObject> carLightObj, frontLight1, frontLight2;
    std::vector<engine::Ref<engine::ParticleSystem>> carPreSmokes;
    engine::Ref<PreviewAI> previewAI;

    void Start() override;

    // Puts `model` on the preview car as the car of `caritem` and readies it.
    virtual void Init(const CarItem& caritem, engine::GameObject& model);
    // Fills the puff list from a lamp group.
    void Init(engine::GameObject& carLightTrans);
    // Empties the puff list (the model it came from is going).
    virtual void ClearEffect();
    void PlayCarSmokePs();

  private:
    PreviewAI* Preview();
    engine::Routine Puffs();
};

}  // namespace game
