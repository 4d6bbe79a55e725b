/*
 * Initialises the callback manager and then the three SDK managers on the same scene, in a fixed
 * order with the callback manager first.
 */
#include "game/platform/PersistentObjects.h"

#include "game/platform/PromoAdsManager.h"
#include "game/platform/ReyunManager.h"
#include "game/platform/RuxCallbackManager.h"
#include "game/platform/ZazirudarManager.h"

namespace game::platform {

void CreatePersistentObjects(engine::Scene& scene) {
    Rux::CallbackManager::Init(scene);
    Rux::SDK::reyun::Manager::Init(scene);
    Rux::SDK::zazirudar::Manager::Init(scene);
    Rux::SDK::PromoAds::Manager::Init(scene);
}

}  // namespace game::platform
