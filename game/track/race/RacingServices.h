#pragma once

#include <functional>

namespace game::track {

// What track building needs of racing (the race HUD and its tutorial hints). The scene builder
// wires these once; unset members do nothing, which is what a test without a race sees.
struct RacingServices {
    // Removes the opponents' markers from the race HUD's progress bar.
    std::function<void()> clearHudMarkers;
    // A hint trigger on the road was entered: switch the hint to holding (going right) or to
    // releasing (going left), on the race HUD (level 2) or on the first-race tutorial (level 1).
    std::function<void(bool changeRight, bool onRaceHud)> changeGuide;
};
RacingServices& Racing();

}  // namespace game::track
