#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/Sprite.h"

namespace engine {

// Decodes PNG (libpng) or JPEG (libjpeg) bytes, told apart by their signature, into an RGBA
// sprite. Null, with a log line, for anything else, a damaged file, or a picture of more than
// `maxPixels` pixels.
SpriteRef DecodePicture(std::span<const uint8_t> bytes, size_t maxPixels = 4096u * 4096u);

}  // namespace engine
