#pragma once

#include <string_view>

namespace game {

// Whether the address is one the browser may be asked for: http or https, a host, and no
// blanks or control characters.
bool IsWebAddress(std::string_view url);

}  // namespace game
