/*
 * Helpers for downloaded promotion pictures: one picks the way to show the bytes, going by the
 * name and not by the content, and one reads a single pixel's alpha.
 */
#include "game/platform/promo/PromoPicture.h"

#include <cctype>
#include <cmath>

#include "engine/media/PictureDecoder.h"
#include "game/platform/net/GifImage.h"

namespace game {

bool IsGifName(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string_view last = name.substr(dot + 1);
    // A query after the name counts as part of the ending: "a.GIF" passes, but "a.gif?v=2" has the
    // last part "gif?v=2" and does not.
    if (last.size() != 3) return false;
    return std::tolower(static_cast<unsigned char>(last[0])) == 'g' &&
           std::tolower(static_cast<unsigned char>(last[1])) == 'i' &&
           std::tolower(static_cast<unsigned char>(last[2])) == 'f';
}

engine::SpriteRef ShowPictureBytes(GifImage& image, std::string_view name,
                                   const std::vector<uint8_t>& bytes) {
    image.Stop();
    if (IsGifName(name)) {
        image.SetGifFromBytes(bytes, true);
        // A GIF returns null just as an undecodable still does, so a caller that must tell them
        // apart has to ask IsGifName.
        return nullptr;
    }
    engine::SpriteRef still = engine::DecodePicture(bytes);
    if (still) image.setSprite(still);
    return still;
}

std::optional<uint8_t> AlphaAt(const engine::Sprite& sprite, engine::Vector2 pixel) {
    // NaN would pass the range comparisons below, so it has to be refused before the conversion to
    // an integer.
    if (!sprite.hasPixels() || !std::isfinite(pixel.x) || !std::isfinite(pixel.y))
        return std::nullopt;
    const double x = std::floor(pixel.x), y = std::floor(pixel.y);
    if (x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) return std::nullopt;
    // The sprite's rows run from the top.
    const size_t row = static_cast<size_t>(sprite.height - 1 - static_cast<int>(y));
    // Four bytes per pixel with alpha last: in a 4 by 3 sprite the point (1.5, 0.2) is column 1,
    // row 2, so the index is (2 * 4 + 1) * 4 + 3 = 39.
    const size_t at = (row * static_cast<size_t>(sprite.width) + static_cast<size_t>(x)) * 4 + 3;
    return sprite.pixels[at];
}

}  // namespace game
