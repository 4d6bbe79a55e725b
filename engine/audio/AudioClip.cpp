#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string name) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
        Log::Error("Audio: " + file + " is not a playable WAV file: " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->file = file;
    clip->frequency = spec.freq;
    clip->channels = spec.channels;
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq > 0 && frameBytes > 0) {
        clip->length = static_cast<double>(bytes) / frameBytes / spec.freq;
    }
    return clip;
}

}  // namespace engine
