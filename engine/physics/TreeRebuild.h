#pragma once

// Internal to the physics module (Bullet's headers).

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine {

// Rebuilds `tree` exactly as btDbvt::optimizeTopDown(bottomUpThreshold) does, node for node:
// the same splits along the same axes, and below the threshold the same pairs joined in the
// same order, so rays and pair searches walk it as they would Bullet's. Bullet finds each
// pair to join by trying every pair again (cubic in the leaves); here every leaf remembers
// its best partner among the leaves after it, and only the leaves a join touched look again.
void RebuildTopDown(btDbvt& tree, int bottomUpThreshold = 128);

}  // namespace engine
