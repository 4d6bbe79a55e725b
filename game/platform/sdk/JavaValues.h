#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/java/JavaBridge.h"

namespace game::platform {

// Values that come back from the Java side as text. A missing or unreadable value is logged
// (naming `what`) and gives the fallback.
bool JavaBool(const engine::JavaResult& result, std::string_view what, bool fallback = false);
int JavaInt(const engine::JavaResult& result, std::string_view what, int fallback = 0);
std::string JavaText(const engine::JavaResult& result);

}  // namespace game::platform
