#pragma once

#include <string_view>

#include "engine/ui/Sprite.h"

namespace game::cake {

// The mini-game's drawn pictures, white so that an image colour tints them.
// A five-pointed star, 64 x 64.
engine::SpriteRef StarSprite();
// A side view of a cake shape (CakeMeshes.h) on its plate, 96 x 96, for the shop's rows.
engine::SpriteRef CakeIconSprite(std::string_view shape);

}  // namespace game::cake
