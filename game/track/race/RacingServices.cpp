/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "game/track/race/RacingServices.h"

namespace game::track {

RacingServices& Racing() {
    static RacingServices services;
    return services;
}

}  // namespace game::track
