/*
 * Routes "_Color" to the material's main colour and every other name to the maps beside it, with
 * fallbacks for names never set.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

void Material::SetColor(std::string_view property, const Color& color) {
    // The main colour goes through setColor, which reports the change to VisibleChanges; the named
    // colours are stored without a report.
    if (property == "_Color") {
        setColor(color);
    } else {
        colors_[std::string(property)] = color;
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color_;
    auto it = colors_.find(property);
    // A name never set reads as transparent black, so HasProperty is the way to tell it from a
    // stored colour of that value.
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || colors_.contains(property) || floats_.contains(property);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<const Shader> Material::shader() const {
    return shader_ ? shader_ : Shader::Default();
}

}  // namespace engine
