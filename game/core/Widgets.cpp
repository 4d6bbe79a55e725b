/*
 * Runs button listeners, either directly or through a path lookup.
 */
#include "game/core/Widgets.h"

#include "engine/scene/Transform.h"

namespace game {

void PressButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    auto listeners = onClick;  // a listener may add or remove listeners
    for (auto& fn : listeners)
        if (fn) fn();
}

bool ClickAt(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    if (!t) return false;
    auto* button = t->gameObject().GetComponent<PressButton>();
    if (!button) return false;
    // A button that cannot be pressed runs no listener here, yet the result is true because the
    // button was found.
    button->Click();
    return true;
}

}  // namespace game
