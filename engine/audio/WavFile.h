#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A RIFF WAVE file of uncompressed samples: integer PCM of 8, 16, 24 or 32 bits, or 32-bit
// float (plain or WAVE_FORMAT_EXTENSIBLE). Samples read as floats -1..1, channels interleaved,
// scaled as the sound device's own conversion scales them (an n-bit integer over 2^(n-1)).
struct WavFile {
    int frequency = 0;
    int channels = 0;
    size_t frames = 0;
    std::vector<float> samples;  // empty when only the header was asked for

    // Null with why in `why` when the file cannot be read or holds another kind of audio. A
    // data chunk that runs past the end of the file is read as far as it goes.
    static std::optional<WavFile> Read(const std::string& file, bool withSamples, std::string& why);
};

}  // namespace engine
