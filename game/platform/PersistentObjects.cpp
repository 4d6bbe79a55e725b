#include "game/platform/PersistentObjects.h"

#include "game/platform/ReyunManager.h"
#include "game/platform/RuxCallbackManager.h"

namespace game::platform {

void CreatePersistentObjects(engine::Scene& scene) {
    Rux::CallbackManager::Init(scene);
    Rux::SDK::reyun::Manager::Init(scene);
}

}  // namespace game::platform
