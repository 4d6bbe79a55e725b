/*
 * Asks for the drawn art on each call, ahead of the marker test, and adds the listed templates
 * only if that marker is new.
 */
#include "game/economy/popups/TemplateSet.h"

#include <string>

#include "game/core/ui/DrawnArt.h"

namespace game {

void RegisterTemplateSet(std::string_view marker, std::initializer_list<NamedTemplate> templates) {
    RegisterDrawnArt();
    if (engine::Templates::Has(marker)) return;
    for (const NamedTemplate& t : templates)
        engine::Templates::Register(std::string(t.path), t.build);
}

}  // namespace game
