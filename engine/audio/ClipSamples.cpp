/*
 * Reads a whole WAV file into memory as interleaved floats and looks single samples up in them.
 */
#include "engine/audio/ClipSamples.h"

#include <algorithm>

#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"

namespace engine {

float ClipSamples::At(size_t frame, int channel) const {
    // A mono clip answers for both sides; in stereo, frame 3 of channel 1 is data[7]. The frame is
    // not checked, so callers keep it below frames().
    const int c = std::clamp(channel, 0, channels - 1);
    return data[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
}

std::shared_ptr<const ClipSamples> ClipSamples::Load(const std::string& file) {
    std::string why;
    std::optional<WavFile> wav = WavFile::Read(file, true, why);
    if (!wav) {
        Log::Error("Audio: cannot read the samples: " + why);
        return nullptr;
    }
    auto clip = std::make_shared<ClipSamples>();
    clip->frequency = wav->frequency;
    clip->channels = wav->channels;
    clip->data = std::move(wav->samples);
    return clip;
}

}  // namespace engine
