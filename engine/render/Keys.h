#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Input.h"

namespace engine {

// Key names for scripts and logs: "Space", "Escape" (or "Esc"), "Return" (or "Enter"),
// "Backspace", "Tab", "Left", "Right", "Up", "Down", "F11", "F12", "A".."Z", "0".."9"; case does
// not matter. KeyCode::None for anything else.
KeyCode KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

}  // namespace engine
