#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

// One picture of an animation: the whole logical screen as it looks while the frame shows.
struct GifFrame {
    SpriteRef texture;
    float delay = 0;  // seconds
};

struct GifAnimation {
    std::vector<GifFrame> frames;  // in order, never empty
    // Passes to play: the file's loop count (0: for ever), 1 when it gives none.
    int loopCount = 1;
    int width = 0;  // the logical screen
    int height = 0;
    // The data ended (or went bad) before the end of the file; `frames` are those that were
    // whole before that point.
    bool truncated = false;
};

// What one GIF may cost, so that no file can exhaust the memory or the frame time.
struct GifLimits {
    int maxSide = 4096;  // of the screen and of each frame, in pixels
    int maxFrames = 1000;
    size_t maxDecodedBytes = 128u << 20;  // frame textures plus the pixels read for them
};

// Decodes GIF bytes (giflib) into composed RGBA frames: transparency, the three disposal modes,
// interlacing and local colour tables are honoured; a frame without a delay shows for 0.1 s.
// A file that ends early keeps the frames that were whole; past a limit the frames so far are
// kept. None when not a single frame can be had (not a GIF, a screen over the limit, the first
// frame cut). Problems are logged; `debugLog` adds a line about every file decoded. The frame
// textures are sampled as `sampling` says.
std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes, const GifLimits& limits = {},
                                      bool debugLog = false, Sampling sampling = {});

}  // namespace engine
