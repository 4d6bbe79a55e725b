#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound file by name. Clips are loaded from "<data>/Sounds/<name>.wav" (the resource path
// "Sounds/<name>"); only the header is read here, the samples by the backend that plays them.
struct AudioClip {
    std::string name;   // "umenucl01"
    std::string file;   // full path of the WAV file
    double length = 0;  // seconds
    int frequency = 0;
    int channels = 0;

    // Reads a WAV file's facts; null (and a log line) when the file is missing or not a WAV.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, std::string name);
};

}  // namespace engine
