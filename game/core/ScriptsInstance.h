#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// The scene object that carries the game's manager components.
inline constexpr std::string_view kScriptsObject = "Scripts";

// The manager component T on "Scripts" of the current scene, looked up once and cached in
// `cache`; looked up again when the cached one has been destroyed. Null when there is none.
template <class T>
T* FindOnScripts(engine::Ref<T>& cache) {
    if (T* cached = cache.get()) return cached;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* scripts = scene->Find(kScriptsObject);
    if (!scripts) return nullptr;
    cache = engine::Ref<T>(scripts->GetComponent<T>());
    return cache.get();
}

}  // namespace game
