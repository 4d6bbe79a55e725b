#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// How the renderer samples a picture between its pixels: the nearest one, a blend of the four
// around, or that blend over the picture's smaller copies as well (for pictures drawn small).
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
// What lies beyond a picture's edges when it is sampled there: the picture again, its edge
// pixels, or the picture mirrored.
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
struct Sampling {
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    bool operator==(const Sampling&) const = default;
};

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
    // Fixed with the pixels: the renderer samples the picture so for as long as it lives.
    Sampling sampling{};
    // The picture's own origin as a fraction of its size from its lower left corner. A canvas
    // image is placed by its rectangle and does not read it.
    Vector2 pivot{0.5f, 0.5f};

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool hasPixels() const {
        return !pixels.empty() && pixels.size() == static_cast<size_t>(width) * height * 4;
    }

    // A sprite of the given size; `pixels` may be empty (a named picture without CPU data).
    // A pixel buffer of the wrong length is dropped with a log line.
    static std::shared_ptr<const Sprite> Create(std::string name, int width, int height,
                                                std::vector<uint8_t> pixels = {},
                                                Vector4 border = {0, 0, 0, 0},
                                                Sampling sampling = {});
    // A sprite over the whole of `texture`, with `pivot`: the same pixels and sampling under an
    // id of its own.
    static std::shared_ptr<const Sprite> Over(const Sprite& texture, Vector2 pivot);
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
