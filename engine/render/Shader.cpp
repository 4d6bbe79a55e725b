/*
 * Holds the process-wide catalogue of programs by name, filled with its first entries on first
 * use, and serves lookups and additions.
 */
#include "engine/render/Shader.h"

#include <map>

namespace engine {
namespace {

using Catalogue = std::map<std::string, std::shared_ptr<const Shader>, std::less<>>;

Catalogue& catalogue() {
    static Catalogue c = [] {
        Catalogue own;
        for (const char* name : {"Zorvan/Mesh", "Zorvan/Effect", "Zorvan/Canvas"})
            own[name] = std::make_shared<const Shader>(name, 33);
        return own;
    }();
    return c;
}

}  // namespace

const GraphicsCaps& GraphicsCaps::Current() {
    static const GraphicsCaps caps;
    return caps;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    const auto it = catalogue().find(name);
    return it == catalogue().end() ? nullptr : it->second;
}

std::shared_ptr<const Shader> Shader::Default() {
    return Find("Zorvan/Mesh");
}

void Shader::Register(std::string name, int requiredLevel) {
    // The name is copied here because the next line moves it into the key. Replacing an entry
    // leaves the old Shader alive for whoever still shares it.
    auto shader = std::make_shared<const Shader>(name, requiredLevel);
    catalogue()[std::move(name)] = std::move(shader);
}

}  // namespace engine
