#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The samples of a WAV file, -1..1, channels interleaved: what the null backend "plays" when it
// is asked what the output sounds like.
struct ClipSamples {
    int frequency = 0;
    int channels = 0;
    std::vector<float> data;

    size_t frames() const { return channels > 0 ? data.size() / static_cast<size_t>(channels) : 0; }
    // The sample of `channel` (the last one for a channel the clip lacks) at `frame`.
    float At(size_t frame, int channel) const;

    // Null (and a log line) when the file is missing or not a WAV file.
    static std::shared_ptr<const ClipSamples> Load(const std::string& file);
};

}  // namespace engine
