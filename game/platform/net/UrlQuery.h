#pragma once

#include <string>
#include <string_view>

namespace game::platform {

// A value for a URL query: letters, digits and "-._~" stay, every other byte becomes %XX
// (a blank too), so that no value can add a parameter or end the query.
std::string EncodeQueryValue(std::string_view value);

}  // namespace game::platform
