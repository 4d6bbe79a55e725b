/*
 * Hands out one shared RacingServices, constructed on the first call to Racing().
 */
#include "game/track/RacingServices.h"

namespace game::track {

RacingServices& Racing() {
    static RacingServices services;
    return services;
}

}  // namespace game::track
