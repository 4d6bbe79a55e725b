#pragma once

#include <string>
#include <string_view>

namespace game {

// The longest line and the longest cell a table may hold. The shipped tables stay far below;
// a longer one is a damaged or hostile file, refused with a message before it is split, so
// that it costs neither memory nor a flooded log.
inline constexpr size_t kMaxTableLineBytes = 64 * 1024;
inline constexpr size_t kMaxTableCellBytes = 4 * 1024;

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
