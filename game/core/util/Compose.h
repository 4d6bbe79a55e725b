#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Fills a composite format: "{n}" stands for the n-th argument, "{{" and "}}" for single
// braces. A placeholder without an argument is kept as written.
std::string ComposeText(std::string_view format, const std::vector<std::string>& args);

}  // namespace game
