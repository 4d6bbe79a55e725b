#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/scene/Scene.h"

namespace game {

// A template path and its builder, one member of a set registered together.
struct NamedTemplate {
    std::string_view path;
    engine::Templates::Builder build;
};

// Registers the drawn art, then the templates of one set, unless `marker` (one path of the set)
// is registered already: screens call this on every creation, and a template registered at the
// marker before (a test's own, say) stays, with none of the set put beside it.
void RegisterTemplateSet(std::string_view marker, std::initializer_list<NamedTemplate> templates);

}  // namespace game
