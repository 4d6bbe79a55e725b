// Feeds arbitrary bytes to the GIF decoder, as a download would. Whatever it returns must hold
// together: at least one frame, each a whole picture of the logical screen, within the limits.
// A crash, a sanitizer report or a broken rule is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/media/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // Smaller bounds than the game's keep each run short; the code paths are the same.
    engine::GifLimits limits;
    limits.maxSide = 512;
    limits.maxFrames = 64;
    limits.maxDecodedBytes = 4u << 20;
    auto gif = engine::DecodeGif(std::span(data, size), limits);
    if (!gif) return 0;
    if (gif->frames.empty() || gif->frames.size() > 64u) std::abort();
    for (const engine::GifFrame& frame : gif->frames) {
        const engine::Sprite& t = *frame.texture;
        if (t.width != gif->width || t.height != gif->height || !t.hasPixels()) std::abort();
        if (!(frame.delay > 0)) std::abort();
    }
    return 0;
}
