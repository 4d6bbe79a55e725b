/*
 * Finds the component and draws 0 to 99 against IncentPercent, so 100 always passes and 0 never
 * does.
 */
#include "game/platform/InsertAbtControl.h"

#include "engine/scene/CachedLookup.h"
#include "game/platform/PlatformServices.h"

namespace game {

InsertAbtControl* InsertAbtControl::Instance() {
    return engine::FindCached(instance_, kObjectName);
}

bool InsertAbtControl::CheckPlayIncent() const {
    return platform::RandomRange(0, 100) < IncentPercent;
}

}  // namespace game
