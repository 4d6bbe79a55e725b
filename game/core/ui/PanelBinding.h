#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace game {

// Binds `fn` to the button at `path` below `root`; false (with a log line) when the template
// has no button there.
bool BindButton(engine::GameObject& root, std::string_view path, std::function<void()> fn);

// The object at `path` below `root`, or null with a log line naming the template's gap.
engine::GameObject* ChildAt(engine::GameObject& root, std::string_view path);

}  // namespace game
