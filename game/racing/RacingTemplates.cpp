/*
 * Registers the car models and the four race panels under their template paths, so that they can
 * be instantiated by path.
 */
#include "game/racing/RacingTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/CarModels.h"
#include "game/racing/GamePanel.h"
#include "game/racing/ResultPanel.h"

namespace game {
namespace {

template <class Panel>
void RegisterPanel(const char* path) {
    engine::Templates::Register(path, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().SetStretch();
        root.AddComponent<Panel>();
        // The root is switched off last, so an instantiated panel stays hidden until something
        // activates it.
        root.SetActive(false);
    });
}

}  // namespace

void RegisterRacingTemplates() {
    car_models::Register();
    RegisterPanel<GamePanel>("UI/GamePanel");
    RegisterPanel<ResultPanel>("UI/ResultPanel");
    RegisterPanel<MultiResultPanel>("UI/MultiResultPanel");
    RegisterPanel<ClgResultPanel>("UI/ClgResultPanel");
}

}  // namespace game
