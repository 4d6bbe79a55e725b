/*
 * Looks a path up in the template registry first and among the sound clips second, and runs the
 * callback before returning, so a callback may capture the caller's locals by reference.
 */
#include "game/core/services/ResourceManager.h"

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"

namespace game {
namespace {

std::optional<LoadedResource> Find(std::string_view path) {
    if (engine::Templates::Has(path)) return LoadedResource{std::string(path), true, nullptr};
    if (auto clip = engine::Audio::LoadClip(path))
        return LoadedResource{std::string(path), false, std::move(clip)};
    return std::nullopt;
}

}  // namespace

void ResourceManager::LoadRes(std::string_view path, const ListCallback& callback) {
    std::optional<LoadedResource> found = Find(path);
    if (found && callback) callback({std::move(*found)});
}

void ResourceManager::LoadTemplate(std::string_view path, const TemplateCallback& callback) {
    // A clip path passes the lookup too, but is then dropped without a call.
    std::optional<LoadedResource> found = Find(path);
    if (found && found->isTemplate && callback) callback(*found);
}

}  // namespace game
