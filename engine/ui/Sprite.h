#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// A picture the renderer can draw. Pictures drawn by code carry their pixels (RGBA, 8 bits per
// channel, rows from the top); `id` is unique per sprite so a renderer can cache its texture.
// `border` (left, bottom, right, top, in pixels) marks the edges a sliced image keeps unscaled.
struct Sprite {
    std::string name;
    uint64_t id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty
    Vector4 border{0, 0, 0, 0};

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool hasPixels() const {
        return !pixels.empty() && pixels.size() == static_cast<size_t>(width) * height * 4;
    }

    // A sprite of the given size; `pixels` may be empty (a named picture without CPU data).
    // A pixel buffer of the wrong length is dropped with a log line.
    static std::shared_ptr<const Sprite> Create(std::string name, int width, int height,
                                                std::vector<uint8_t> pixels = {},
                                                Vector4 border = {0, 0, 0, 0});
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Pictures by resource path ("Car/12"), made on first load by a registered builder and kept.
class SpriteLibrary {
  public:
    using Builder = std::function<SpriteRef()>;
    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    // Null when nothing is registered under the path.
    static SpriteRef Load(std::string_view path);
    static void Clear();
};

}  // namespace engine
