#pragma once

#include <string_view>

namespace game {

// Names of resource folders. Sounds are loaded from Sounds; the others name folders the game
// does not load from.
struct ResourceDefine {
    static constexpr std::string_view UIPath = "UIPrefab/";
    static constexpr std::string_view Image = "Image/";
    static constexpr std::string_view TablePath = "Tables/";
    static constexpr std::string_view Spinners = "Spinners/";
    static constexpr std::string_view CustomSpinner = "CustomSpinner/";
    static constexpr std::string_view Sounds = "Sounds/";
    static constexpr std::string_view Ad = "AD/";
};

}  // namespace game
