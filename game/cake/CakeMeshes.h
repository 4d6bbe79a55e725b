#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace game::cake {

// The cake shapes by name: "round", "tall", "tiered", "wide", "dome". Each stands on y = 0
// around the y axis within a radius of 0.7 and a height of 0.7, open below. The surface is a lathe
// of shared vertices (no seams split the shell when it is pushed out) dense enough that a blob of
// radius 0.15 colours several vertices. Vertex colours start white.
bool IsCakeShape(std::string_view name);
// The shape's mesh; an unknown name gives the round cake.
std::shared_ptr<engine::Mesh> BuildCakeMesh(std::string_view name);

}  // namespace game::cake
