/*
 * Sets up the SDK's long-lived managers in one scene by running their Init calls in a fixed order,
 * the callback receiver ahead of the three others.
 */
#include "game/platform/sdk/PersistentObjects.h"

#include "game/platform/analytics/ReyunManager.h"
#include "game/platform/config/ZazirudarManager.h"
#include "game/platform/promo/PromoAdsManager.h"
#include "game/platform/sdk/RuxCallbackManager.h"

namespace game::platform {

void CreatePersistentObjects(engine::Scene& scene) {
    Rux::CallbackManager::Init(scene);
    Rux::SDK::reyun::Manager::Init(scene);
    Rux::SDK::zazirudar::Manager::Init(scene);
    Rux::SDK::PromoAds::Manager::Init(scene);
}

}  // namespace game::platform
