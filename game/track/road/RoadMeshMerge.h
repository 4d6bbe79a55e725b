#pragma once

#include "engine/scene/GameObject.h"

namespace game::road {

// Merges the meshes of the road objects under `builder` into the builder's own mesh holder:
// every child holder with a mesh and a renderer (markers excluded, and, unless
// `withBoxColliders`, holders that carry a box collider) is drawn by the builder from then on,
// its own renderer off. The builder's mesh collider, if any, takes the merged mesh. Nothing
// without a holder on the builder.
void MergeRoadMeshes(engine::GameObject& builder, bool withBoxColliders);

}  // namespace game::road
