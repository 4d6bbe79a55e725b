#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace game {

// Stops the tweens of, and destroys, every listed object that still exists (and is not being
// destroyed already); empties the list.
inline void DestroyListed(std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const engine::Ref<engine::GameObject>& ref : list) {
        engine::GameObject* object = ref.get();
        if (!object || object->destroyPending()) continue;
        engine::TweenManager::Instance().KillTarget(object);
        engine::TweenManager::Instance().KillTarget(&object->transform());
        if (engine::Scene* scene = object->scene()) scene->Destroy(*object);
    }
    list.clear();
}

}  // namespace game
