#pragma once

#include <string>

namespace game::platform {

// The version of this build of the game ("0.1"), the project's own: the app's version text where
// the SDK gives none.
const std::string& BuildVersion();

}  // namespace game::platform
