#include "game/racing/hub/RacingTemplates.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/ui/UiKit.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarLamps.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/hud/RacePanelTemplates.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/world/CameraFollowRig.h"

namespace game {
namespace {

void RegisterDrawn(const char* path, void (*build)(engine::GameObject&)) {
    engine::Templates::Register(path, [build](engine::GameObject& root) {
        // Inactive first, so the panel wakes with its parts in place.
        build(kit::PanelRoot(root));
    });
}

// The opponent's name label: a white line with a dark outline, 1.2 units high, kept whole on
// the screen while any of its car (some 2.5 units around the car's root) shows.
void RegisterNameLabel() {
    engine::Templates::Register(std::string(CarControllerAI::kNameLabel),
                                [](engine::GameObject& root) {
                                    auto& label = root.AddComponent<engine::TextMesh>();
                                    label.characterSize = 1.2f;
                                    label.subjectRadius = 2.5f;
                                });
}

}  // namespace

void RegisterRacingTemplates() {
    car_models::Register();
    CarLamps::RegisterTemplate();
    CameraFollowRig::RegisterTemplate();
    RegisterDrawn("UI/GamePanel", race_panels::BuildGamePanel);
    RegisterDrawn("UI/ResultPanel", race_panels::BuildResultPanel);
    RegisterDrawn("UI/FuHuoPanel", race_panels::BuildFuHuoPanel);
    RegisterDrawn("UI/BuyClgTimesPanel", race_panels::BuildBuyClgTimesPanel);
    RegisterDrawn("UI/MultiResultPanel", race_panels::BuildMultiResultPanel);
    RegisterNameLabel();
    RegisterDrawn("UI/ClgResultPanel", race_panels::BuildClgResultPanel);
}

}  // namespace game
