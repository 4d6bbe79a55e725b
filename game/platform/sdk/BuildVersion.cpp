/*
 * Keeps the text of the ZORVAN_BUILD_VERSION macro as one shared string.
 */
#include "game/platform/sdk/BuildVersion.h"

namespace game::platform {

const std::string& BuildVersion() {
    static const std::string version = ZORVAN_BUILD_VERSION;
    return version;
}

}  // namespace game::platform
