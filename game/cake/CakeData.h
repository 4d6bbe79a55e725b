#pragma once

#include <string>

namespace game::cake {

// One cake shape of the mini-game, as the shop sells it and the level set-up draws it.
struct CakeData {
    std::string name;  // the asset's name; also the stem of its unlock key
    int cost = 0;      // price in stars
    std::string icon;  // the shop's drawn icon
    bool IsPreunlocked = false;
    std::string cakeMesh;  // the shape's name (CakeMeshes.h)
    int icingNeeded = 1;   // blobs that fill the cake
    float finalCakeYSize = 1;

    // True when pre-unlocked, else when the stored integer name + "isUnlocked" is 1. A value
    // that is neither 0 nor 1 counts as 1 (kept aside, 1 stored in its place): no cake is sold
    // twice.
    bool IsUnlocked() const;
    // Writes 1 or 0 under the unlock key at once.
    void SetUnlocked(bool unlocked) const;
    std::string UnlockKey() const { return name + "isUnlocked"; }
};

}  // namespace game::cake
