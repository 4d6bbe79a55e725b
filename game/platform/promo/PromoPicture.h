#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/ui/Sprite.h"

namespace game {

class GifImage;

// Whether an address or file name names a GIF: its last "."-separated part, in any letter
// case, is "gif".
bool IsGifName(std::string_view name);

// Shows downloaded picture bytes in a picture element: the animation stops, then a GIF plays
// at once or a PNG or JPEG becomes its still texture (null, logged, when it does not decode).
// Returns the still texture.
engine::SpriteRef ShowPictureBytes(GifImage& image, std::string_view name,
                                   const std::vector<uint8_t>& bytes);

// The alpha of the sprite's pixel at (x, y), pixels counted from the lower left; nothing when
// the point lies outside the picture or the sprite carries no pixels.
std::optional<uint8_t> AlphaAt(const engine::Sprite& sprite, engine::Vector2 pixel);

}  // namespace game
