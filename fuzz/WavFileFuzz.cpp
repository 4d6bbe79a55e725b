// Feeds arbitrary bytes to the WAV reader, as a damaged or foreign sound file would. What it
// returns must hold together: the header alone and the samples agree, and there are exactly
// frames x channels samples.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/WavFile.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceLogOnce();
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("fuzz-wav-" + std::to_string(getpid())))
            .string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string why;
    const auto header = engine::WavFile::Read(file, false, why);
    const auto whole = engine::WavFile::Read(file, true, why);
    if (static_cast<bool>(header) != static_cast<bool>(whole)) std::abort();
    if (!whole) return 0;
    if (!header->samples.empty() || header->frames != whole->frames) std::abort();
    if (whole->channels <= 0 || whole->frequency <= 0) std::abort();
    if (whole->samples.size() != whole->frames * static_cast<size_t>(whole->channels)) std::abort();
    return 0;
}
