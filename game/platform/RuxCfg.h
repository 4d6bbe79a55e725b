#pragma once

#include <functional>

namespace game {

// The game's view of the remote configuration: whether ads are allowed, the test price and the
// wait for the configuration sync.
class RuxCfg {
  public:
    // True when the configuration does not shield ads.
    static bool adOpen();
    // True once the configuration is synced.
    static bool config();
    // Runs the action once the configuration is synced (at once when it already is).
    static void WaitForData(std::function<void()> action);

    // Above 0 it replaces the price of every purchase; set by the configuration.
    static inline float testPrice = 0;
};

}  // namespace game
