/*
 * Builds clip descriptions from WAV headers: frames divided by frequency give the length in
 * seconds, so 66150 frames at 44100 Hz last 1.5.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, std::string name) {
    std::error_code ec;
    // A path that is no regular file returns null silently; a file that fails to read also logs
    // the reason.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::string why;
    const std::optional<WavFile> wav = WavFile::Read(file, false, why);
    if (!wav) {
        Log::Error("Audio: " + why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->file = file;
    clip->frequency = wav->frequency;
    clip->channels = wav->channels;
    clip->length = static_cast<double>(wav->frames) / wav->frequency;
    return clip;
}

}  // namespace engine
