#pragma once

#include <string>

#include "app/Options.h"

namespace app {

// The options of the shared command line that the cake game plays (those of the run: data,
// profile, frames, script, clock, window); empty when it takes all the given ones, else a
// message naming the first it does not (the car game's bot, previews, seed, panels).
std::string CakeRefusal(const Options& options);

}  // namespace app
