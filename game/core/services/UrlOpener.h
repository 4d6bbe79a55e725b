#pragma once

#include <string>
#include <string_view>

#include "game/platform/net/WebAddress.h"

namespace game {

// Hands a web address to the desktop's browser through xdg-open, started directly with the
// address as its one argument (no shell sees it). Anything but a web address is refused and
// logged.
bool OpenInBrowser(const std::string& url);

}  // namespace game
