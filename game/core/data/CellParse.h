#pragma once

#include <string>
#include <string_view>

namespace game {

// Converters from a table cell's text to a field's type, with a point as decimal separator
// whatever the locale. Each returns null on success and the reason otherwise, leaving the
// output untouched on failure. Blanks around the number are allowed.
const char* ParseCell(std::string_view text, int& out);
const char* ParseCell(std::string_view text, float& out);
const char* ParseCell(std::string_view text, double& out);
const char* ParseCell(std::string_view text, bool& out);

// Whether `a` equals `b`, ASCII letters of `a` compared without case; `b` is lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
const char* ParseCell(std::string_view text, std::string& out);

}  // namespace game
