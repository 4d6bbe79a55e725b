#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace game {

// The date of the last rating decision as the profile keeps it: year, month and day as decimal
// numbers without leading zeros joined by "," (9 March 2024 is "2024,3,9").
struct CommentDate {
    int year = 0;
    int month = 0;
    int day = 0;

    static CommentDate Of(const engine::DateTime& at);
    std::string ToString() const;
    // Three whole numbers of a possible date joined by ","; anything else gives nothing.
    static std::optional<CommentDate> Parse(std::string_view text);
    // The stored text, or `today` (logged) when it is damaged.
    static CommentDate ReadOr(std::string_view text, const CommentDate& today);
};

}  // namespace game
