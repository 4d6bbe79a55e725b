/*
 * Looks the manager up through FindOnScripts, with the class's static reference as cache.
 */
#include "game/racing/world/CameraRigManager.h"

#include "game/core/util/ScriptsInstance.h"

namespace game {

CameraRigManager* CameraRigManager::Instance() {
    return FindOnScripts(instance_);
}

}  // namespace game
