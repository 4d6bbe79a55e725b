#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The cake game takes the options of the run (data, profile, frames, script, clock, window) and
// no other: its usage names only those, and it refuses the car game's (the bot, previews, seed,
// panels) by name.
CommandLine CakeCommandLine();

// Empty when the cake game takes every option `given`, else a message naming the first it does
// not.
std::string CakeRefusal(const std::vector<std::string>& given);

}  // namespace app
