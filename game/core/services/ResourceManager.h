#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// One resource found by path: an object template of the template registry (built with
// engine::Templates or engine::Instantiate by its path) or a sound clip.
struct LoadedResource {
    std::string path;
    bool isTemplate = false;
    std::shared_ptr<engine::AudioClip> clip;  // set for a sound
};

// Loads resources by path, at once, and hands them to a callback; a path that names nothing
// calls nothing. A template path wins over a clip of the same name.
class ResourceManager {
  public:
    using ListCallback = std::function<void(const std::vector<LoadedResource>& loaded)>;
    using TemplateCallback = std::function<void(const LoadedResource& objectTemplate)>;

    // Calls `callback` with a one-element list holding the resource at `path`, when there is
    // one. The sound service loads its clips through it.
    static void LoadRes(std::string_view path, const ListCallback& callback);
    // Calls `callback` with the resource at `path` only when it is an object template.
    static void LoadTemplate(std::string_view path, const TemplateCallback& callback);
};

}  // namespace game
