#pragma once

#include "engine/ui/Sprite.h"

namespace game {

// The drawn pictures of the pop-ups: white rounded rectangles for sliced images, tinted by the
// image colour. Made once and kept in the sprite library under "UIArt/Rounded<radius>" and
// "UIArt/Framed<radius>" (the second with a thin darker border).
engine::SpriteRef RoundedSprite(int radius);
engine::SpriteRef FramedSprite(int radius);

}  // namespace game
