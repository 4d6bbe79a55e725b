#include "engine/audio/ClipSamples.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

float ClipSamples::At(size_t frame, int channel) const {
    const int c = std::clamp(channel, 0, channels - 1);
    return data[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
}

std::shared_ptr<const ClipSamples> ClipSamples::Load(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
        Log::Error("Audio: cannot read the samples of " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                          spec.freq) < 0) {
        Log::Error("Audio: cannot convert the samples of " + file + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert the samples of " + file + ": " + SDL_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<ClipSamples>();
    clip->frequency = spec.freq;
    clip->channels = spec.channels;
    clip->data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float));
    std::memcpy(clip->data.data(), work.data(), clip->data.size() * sizeof(float));
    if (clip->channels <= 0 || clip->frequency <= 0) return nullptr;
    return clip;
}

}  // namespace engine
