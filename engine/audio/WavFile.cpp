#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

float SampleAt(const unsigned char* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float f;
        const uint32_t raw = Le(p, 4);
        std::memcpy(&f, &raw, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            return static_cast<float>(p[0]) / 128.0f - 1.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(Le(p, 2))) / 32768.0f;
        case 24:  // widened to 32 bits first, then as 32 bits
            return static_cast<float>(static_cast<int32_t>(Le(p, 3) << 8) >> 8) / 8388608.0f;
        default:  // 32: the top 24 bits, as a float holds them
            return static_cast<float>(static_cast<int32_t>(Le(p, 4)) >> 8) / 8388608.0f;
    }
}

}  // namespace

std::optional<WavFile> WavFile::Read(const std::string& file, bool withSamples, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open " + file;
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto fail = [&](const std::string& what) {
        why = file + " is not a playable WAV file: " + what;
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF WAVE header");
    }
    uint16_t format = 0;
    int bits = 0;
    WavFile wav;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = Le(chunk + 4, 4);
        const size_t available = std::min(size, bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return fail("its format chunk is short");
            format = static_cast<uint16_t>(Le(chunk + 8, 2));
            wav.channels = static_cast<int>(Le(chunk + 10, 2));
            wav.frequency = static_cast<int>(Le(chunk + 12, 4));
            bits = static_cast<int>(Le(chunk + 22, 2));
            if (format == kFormatExtensible) {
                if (available < 40) return fail("its extensible format chunk is short");
                format = static_cast<uint16_t>(Le(chunk + 32, 2));  // the sub-format's first bytes
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataBytes = available;
        }
        at += 8 + size + (size & 1);
    }
    if (format == 0) return fail("no format chunk");
    if (!data) return fail("no data chunk");
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!pcm && !(format == kFormatFloat && bits == 32)) {
        return fail("format " + std::to_string(format) + " of " + std::to_string(bits) +
                    " bits is not uncompressed PCM or float");
    }
    if (wav.channels <= 0 || wav.frequency <= 0) return fail("no channels or no sample rate");
    const size_t frameBytes = static_cast<size_t>(bits / 8 * wav.channels);
    wav.frames = dataBytes / frameBytes;
    if (withSamples) {
        const size_t count = wav.frames * static_cast<size_t>(wav.channels);
        wav.samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            wav.samples[i] = SampleAt(data + i * static_cast<size_t>(bits / 8), format, bits);
    }
    return wav;
}

}  // namespace engine
