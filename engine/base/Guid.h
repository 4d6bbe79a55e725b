#pragma once

#include <string>
#include <string_view>

namespace engine {

// Random (version 4) identifiers in their compact text form.
class Guid {
  public:
    // 32 lower-case hexadecimal digits, no hyphens or braces, from the system's entropy source.
    static std::string NewText();
    // True for exactly 32 lower-case hexadecimal digits.
    static bool IsValidText(std::string_view text);
};

}  // namespace engine
