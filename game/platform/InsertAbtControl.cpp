#include "game/platform/InsertAbtControl.h"

#include "engine/scene/Scene.h"
#include "game/platform/PlatformServices.h"

namespace game {

InsertAbtControl* InsertAbtControl::Instance() {
    if (!instance_) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* scripts = scene ? scene->Find(kObjectName) : nullptr;
        instance_ = scripts ? scripts->GetComponent<InsertAbtControl>() : nullptr;
    }
    return instance_.get();
}

bool InsertAbtControl::CheckPlayIncent() const {
    return platform::RandomRange(0, 100) < IncentPercent;
}

}  // namespace game
