#pragma once

#include <functional>

// What the race HUD and the results need of parts that come later (the ad pacing's
// interstitial check, the rating prompt, the paid try-car offer). The scene builder wires the
// record; an unset member does nothing, as a scene without that part would.
namespace game::racing {

struct LaterParts {
    // The interstitial pacing check after a level result, with the level just played.
    std::function<void(int level)> checkInsert;
    // The rating prompt counts a win and opens by its own rule.
    std::function<void()> enableComment;
    // Opens the paid try-car offer.
    std::function<void()> openPayTryCar;
    // Opens the sign-in calendar when the player may sign today (the merge tutorial's end).
    std::function<void()> openSignIn;
};
LaterParts& Later();

void CheckInsert(int level);
void EnableComment();
void OpenPayTryCar();
void OpenSignIn();

}  // namespace game::racing
