#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::testing {

// Encoders of small pictures for tests of the decoders and of what shows them.

struct GifFixtureFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;  // width * height palette indices, rows top to bottom
    int delayCs = 10;              // hundredths of a second
    int disposal = 0;              // 0 none, 1 keep, 2 to background, 3 to previous
    int transparent = -1;          // the transparent index, or none
    bool interlaced = false;
};

struct GifFixture {
    int width = 0, height = 0;
    std::vector<std::array<uint8_t, 3>> palette;  // padded to a power of two
    std::vector<GifFixtureFrame> frames;
    std::optional<int> loopCount;  // none: no loop extension at all
};

std::vector<uint8_t> EncodeGif(const GifFixture& gif);
// `frames` frames filling the screen, frame i in palette colour i of SolidPalette().
std::vector<uint8_t> SolidFramesGif(int width, int height, int frames, std::optional<int> loopCount,
                                    int delayCs = 10);
const std::vector<std::array<uint8_t, 3>>& SolidPalette();

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace engine::testing
