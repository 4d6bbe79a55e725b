#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

// Where FindCached looks for its object.
enum class Lookup { ActiveOnly, IncludingInactive };

// The component T of the named object of the current scene, looked up once and kept in `cache`;
// looked up again once the cached component has been destroyed. Null when there is no current
// scene, no such object or no such component on it. The one form of the single-instance
// lookups ("the component on this object") that components offer as their Instance().
template <class T>
T* FindCached(Ref<T>& cache, std::string_view object, Lookup lookup = Lookup::ActiveOnly) {
    if (T* cached = cache.get()) return cached;
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    GameObject* found = lookup == Lookup::IncludingInactive ? scene->FindIncludingInactive(object)
                                                            : scene->Find(object);
    cache = found ? Ref<T>(found->GetComponent<T>()) : Ref<T>();
    return cache.get();
}

}  // namespace engine
