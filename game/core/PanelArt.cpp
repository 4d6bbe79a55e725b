#include "game/core/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

// A (2r+2) x (2r+2) picture: a rounded square with anti-aliased corners whose borders are r,
// so slicing stretches only the middle row and column. With `frame`, a 3 px rim of 70 % grey.
engine::SpriteRef MakeRounded(const std::string& name, int r, bool frame) {
    const int size = 2 * r + 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const float rim = 3;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the rounded outline, inside positive.
            float cx = std::clamp(x + 0.5f, float(r), float(size - r));
            float cy = std::clamp(y + 0.5f, float(r), float(size - r));
            float d = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float alpha = std::clamp(d + 0.5f, 0.0f, 1.0f);
            float shade = frame ? 0.7f + 0.3f * std::clamp(d - rim + 0.5f, 0.0f, 1.0f) : 1.0f;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(255 * shade));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    }
    const float b = static_cast<float>(r);
    return engine::Sprite::Create(name, size, size, std::move(pixels), {b, b, b, b});
}

engine::SpriteRef Cached(const std::string& path, int radius, bool frame) {
    if (!engine::SpriteLibrary::Has(path))
        engine::SpriteLibrary::Register(
            path, [path, radius, frame] { return MakeRounded(path, radius, frame); });
    return engine::SpriteLibrary::Load(path);
}

}  // namespace

engine::SpriteRef RoundedSprite(int radius) {
    radius = std::clamp(radius, 1, 128);
    return Cached("UIArt/Rounded" + std::to_string(radius), radius, false);
}

engine::SpriteRef FramedSprite(int radius) {
    radius = std::clamp(radius, 4, 128);
    return Cached("UIArt/Framed" + std::to_string(radius), radius, true);
}

}  // namespace game
