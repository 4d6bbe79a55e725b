#pragma once

#include <string_view>

#include "engine/scene/CachedLookup.h"

namespace game {

// The scene object that carries the game's manager components.
inline constexpr std::string_view kScriptsObject = "Scripts";

// The manager component T on "Scripts" of the current scene, looked up once and cached in
// `cache`; looked up again when the cached one has been destroyed. Null when there is none.
template <class T>
T* FindOnScripts(engine::Ref<T>& cache) {
    return engine::FindCached(cache, kScriptsObject);
}

}  // namespace game
