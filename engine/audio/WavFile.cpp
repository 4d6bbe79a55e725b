/*
 * Reads a RIFF WAVE file in two stages: a walk over the chunk headers finds the format and the
 * place of the samples, and then, only if asked, the samples are loaded and turned into floats.
 * All reads after opening go through one helper that clamps to the file's length and may return
 * fewer bytes than asked, so the caller compares sizes before it indexes. Format and data are
 * judged after the walk, so the two chunks may come in either order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Starts at the last byte so that p[0] ends up lowest, whatever the machine's own byte order: 44
// AC 00 00 gives 0xAC44 = 44100. `bytes` must be at most 4.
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
            // Eight-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives 0.9921875.
            return static_cast<float>(p[0]) / 128.0f - 1.0f;
        case 16:
            // The cast to int16_t restores the sign: bytes 00 80 are 0x8000, hence -32768 and
            // -1.0.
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
    const auto fail = [&](const std::string& what) {
        why = file + " is not a playable WAV file: " + what;
        return std::nullopt;
    };
    in.seekg(0, std::ios::end);
    const size_t fileBytes = static_cast<size_t>(in.tellg());
    // Reads `n` bytes at `at` (fewer at the end of the file); only the chunks' headers and, when
    // asked for, the samples are read.
    const auto readAt = [&](size_t at, size_t n) {
        std::vector<unsigned char> bytes(at < fileBytes ? std::min(n, fileBytes - at) : 0);
        // A read that came up short leaves failure bits set, which would turn the seek and read
        // below into no-ops.
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    };
    const std::vector<unsigned char> riff = readAt(0, 12);
    if (riff.size() < 12 || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return fail("no RIFF WAVE header");
    }
    uint16_t format = 0;
    int bits = 0;
    WavFile wav;
    size_t dataAt = 0, dataBytes = 0;
    for (size_t at = 12; at + 8 <= fileBytes;) {
        const std::vector<unsigned char> header = readAt(at, 8);
        if (header.size() < 8) break;
        const size_t size = Le(header.data() + 4, 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap.
        const size_t available = std::min(size, fileBytes - at - 8);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            const std::vector<unsigned char> fmt = readAt(at + 8, std::min<size_t>(available, 40));
            if (fmt.size() < 16) return fail("its format chunk is short");
            format = static_cast<uint16_t>(Le(fmt.data(), 2));
            wav.channels = static_cast<int>(Le(fmt.data() + 2, 2));
            wav.frequency = static_cast<int>(Le(fmt.data() + 4, 4));
            bits = static_cast<int>(Le(fmt.data() + 14, 2));
            if (format == kFormatExtensible) {
                if (fmt.size() < 40) return fail("its extensible format chunk is short");
                format = static_cast<uint16_t>(Le(fmt.data() + 24, 2));  // the sub-format's start
            }
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            dataAt = at + 8;
            dataBytes = available;
        }
        // Chunks are padded to an even length and the pad is not counted: size 5 moves on by 8 + 5
        // + 1 = 14. The declared size is used, not the clamped one, so a chunk that overruns the
        // file ends the walk.
        at += 8 + size + (size & 1);
    }
    if (format == 0) return fail("no format chunk");
    // Zero can stand for "not found" because the first chunk header starts at byte 12.
    if (dataAt == 0) return fail("no data chunk");
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!pcm && !(format == kFormatFloat && bits == 32)) {
        return fail("format " + std::to_string(format) + " of " + std::to_string(bits) +
                    " bits is not uncompressed PCM or float");
    }
    if (wav.channels <= 0 || wav.frequency <= 0) return fail("no channels or no sample rate");
    // At least 1, as bits and channels were checked above, so the division is defined. It also
    // drops a partial last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frameBytes = static_cast<size_t>(bits / 8 * wav.channels);
    wav.frames = dataBytes / frameBytes;
    if (withSamples) {
        const size_t count = wav.frames * static_cast<size_t>(wav.channels);
        const std::vector<unsigned char> bytes = readAt(dataAt, wav.frames * frameBytes);
        // dataBytes was already clamped to the file's length, so a shortfall here means that the
        // read itself failed.
        if (bytes.size() < wav.frames * frameBytes) return fail("its samples cannot be read");
        const unsigned char* data = bytes.data();
        wav.samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            wav.samples[i] = SampleAt(data + i * static_cast<size_t>(bits / 8), format, bits);
    }
    return wav;
}

}  // namespace engine
