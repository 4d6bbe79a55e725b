/*
 * Resolves a path below a root object to a child or to that child's button, logging a failed
 * lookup and reporting it as null or false.
 */
#include "game/core/ui/PanelBinding.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace game {

engine::GameObject* ChildAt(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    if (!t) {
        engine::Log::Error(root.name() + " has no " + std::string(path));
        return nullptr;
    }
    return &t->gameObject();
}

bool BindButton(engine::GameObject& root, std::string_view path, std::function<void()> fn) {
    engine::GameObject* o = ChildAt(root, path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        // ChildAt has already logged a missing object, so only an object without a Button adds a
        // line here.
        if (o) engine::Log::Error(root.name() + ": " + std::string(path) + " is not a button");
        return false;
    }
    button->onClick().AddListener(std::move(fn));
    return true;
}

}  // namespace game
