#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Converters from a table cell's text to a field's type, with a point as decimal separator
// whatever the locale. Each returns nothing on success and the reason otherwise, leaving the
// output untouched on failure. Blanks around the number are allowed.
std::optional<std::string> ParseCell(std::string_view text, int& out);
std::optional<std::string> ParseCell(std::string_view text, float& out);
std::optional<std::string> ParseCell(std::string_view text, double& out);
std::optional<std::string> ParseCell(std::string_view text, bool& out);
std::optional<std::string> ParseCell(std::string_view text, std::string& out);

}  // namespace game
