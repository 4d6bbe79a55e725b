/*
 * Builds small WAV images byte by byte, writes them to a temporary folder and checks what
 * WavFile::Read makes of them. PutLe supplies the little-endian numbers, Chunk wraps a body in an
 * id and a size, Format makes the body of a format chunk, and Riff joins finished chunks under the
 * outer header. Because the helpers take odd sizes and unsupported formats as readily as good
 * ones, the same path serves the files that must be read and those that must be refused.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `bytes` bytes of v, lowest first, and drops the rest. 0x3F000000 in 4 bytes
// becomes 00 00 00 3F, and 0x8000 in 2 bytes becomes 00 80.
void PutLe(Bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// UINT32_MAX as declaredSize means the body's real length. Another value is written as it stands,
// so a test can declare a size that differs from the bytes that follow.
Bytes Chunk(const char* id, const Bytes& body, uint32_t declaredSize = UINT32_MAX) {
    Bytes b(id, id + 4);
    PutLe(b, declaredSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declaredSize, 4);
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the size: a body of 3
    // bytes declares 3 but takes up 4.
    if (body.size() & 1) b.push_back(0);
    return b;
}

// The plain form is 16 bytes long. The extensible form adds 24, and its tag 0xFFFE moves the real
// format code into the sub-format field.
Bytes Format(uint16_t format, int channels, int rate, int bits, bool extensible = false) {
    Bytes f;
    PutLe(f, extensible ? 0xFFFE : format, 2);
    PutLe(f, static_cast<uint32_t>(channels), 2);
    PutLe(f, static_cast<uint32_t>(rate), 4);
    PutLe(f, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    PutLe(f, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(f, static_cast<uint32_t>(bits), 2);
    if (extensible) {
        // Counts the bytes that follow this field: 2 + 4 + 2 + 14 = 22.
        PutLe(f, 22, 2);                           // extra bytes
        PutLe(f, static_cast<uint32_t>(bits), 2);  // valid bits
        PutLe(f, 0, 4);                            // channel mask
        PutLe(f, format, 2);                       // the sub-format's GUID begins with the format
        for (int i = 0; i < 14; ++i)
            f.push_back(0);
    }
    return f;
}

// The outer size covers the four letters of WAVE as well as the chunks. Each chunk must already
// carry its own header and padding, since they are joined without a gap.
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

class WavFileTest : public ::testing::Test {
  protected:
    std::string Write(const Bytes& bytes) {
        const std::string file = (folder.Path() / "clip.wav").string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it. The name is fixed, so each call replaces the file of
        // the call before.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        return file;
    }
    TempFolder folder;
};

// Each sample format, its smallest, zero-ish and largest values: scaled as the sound device's
// conversion scales them, so that the spectrum of a clip reads what a player hears.
TEST_F(WavFileTest, EachSampleFormatReadsScaledToOne) {
    struct Case {
        const char* what;
        uint16_t format;
        int bits;
        bool extensible;
        std::vector<uint32_t> raw;
        std::vector<float> expected;
    };
    const uint32_t half = 0x3F000000;  // 0.5f
    // Unsigned 8-bit samples are centred on 128, so 255 gives (255 - 128) / 128. Signed ones are
    // divided by half their range: 0x8000 is -32768 / 32768 = -1. In the 32-bit case 0xFF lies
    // wholly below the top 24 bits and reads as 0.
    const std::vector<Case> cases = {
        {"unsigned 8", 1, 8, false, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128}},
        {"signed 16", 1, 16, false, {0x8000, 0, 0x7FFF}, {-1.0f, 0.0f, 32767.0f / 32768}},
        {"signed 24",
         1,
         24,
         false,
         {0x800000, 1, 0x7FFFFF},
         {-1.0f, 1.0f / 8388608, 8388607.0f / 8388608}},
        {"signed 32 (its top 24 bits)",
         1,
         32,
         false,
         {0x80000000, 0xFF, 0x7FFFFFFF},
         {-1.0f, 0.0f, 8388607.0f / 8388608}},
        {"float 32", 3, 32, false, {half}, {0.5f}},
        {"extensible signed 16", 1, 16, true, {0x8000}, {-1.0f}},
        {"extensible float 32", 3, 32, true, {half}, {0.5f}},
    };
    for (const Case& c : cases) {
        Bytes data;
        for (uint32_t v : c.raw)
            PutLe(data, v, c.bits / 8);
        const std::string file = Write(Riff(
            {Chunk("fmt ", Format(c.format, 1, 8000, c.bits, c.extensible)), Chunk("data", data)}));
        std::string why;
        const auto wav = WavFile::Read(file, true, why);
        ASSERT_TRUE(wav) << c.what << ": " << why;
        EXPECT_EQ(wav->frequency, 8000) << c.what;
        EXPECT_EQ(wav->frames, c.raw.size()) << c.what;
        // Exact float comparison holds here because the divisors are powers of two and the
        // numerators fit a float's 24-bit mantissa.
        EXPECT_EQ(wav->samples, c.expected) << c.what;
    }
}

// Chunks the reader skips (one of odd size, padded), two channels, a data chunk that claims more
// than the file holds, and a header-only read.
TEST_F(WavFileTest, SkipsOtherChunksAndReadsATruncatedDataChunkToWholeFrames) {
    Bytes data;
    // Scaling by 256 makes the expected values short: v * 256 / 32768 = v / 128. Five values take
    // 10 bytes and a stereo frame takes 4, so the fifth value belongs to no whole frame.
    for (int v : {1, 2, 3, 4, 5})  // two and a half stereo frames
        PutLe(data, static_cast<uint32_t>(v * 256), 2);
    const std::string file =
        Write(Riff({Chunk("LIST", Bytes{'a', 'b', 'c'}), Chunk("fmt ", Format(1, 2, 22050, 16)),
                    Chunk("data", data, 1000)}));
    std::string why;
    const auto wav = WavFile::Read(file, true, why);
    ASSERT_TRUE(wav) << why;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frames, 2u);
    EXPECT_EQ(wav->samples, (std::vector<float>{1 / 128.0f, 2 / 128.0f, 3 / 128.0f, 4 / 128.0f}));
    // Without samples the frame count must still come from the bytes present, not from the
    // declared 1000, which would give 250 frames.
    const auto header = WavFile::Read(file, false, why);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frames, 2u);
    EXPECT_TRUE(header->samples.empty());
}

TEST_F(WavFileTest, FilesOfAnotherKindAreRefusedWithTheReason) {
    // A well-formed data chunk, so that in the cases using it the refusal comes from the format
    // chunk or its absence.
    const Bytes pcm16 = Chunk("data", Bytes(4, 0));
    struct Case {
        Bytes bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "no RIFF WAVE header"},
        {Riff({Chunk("fmt ", Format(2, 1, 8000, 4)), pcm16}), "format 2 of 4 bits"},  // ADPCM
        {Riff({Chunk("fmt ", Format(1, 1, 8000, 12)), pcm16}), "format 1 of 12 bits"},
        {Riff({Chunk("fmt ", Format(1, 1, 8000, 16))}), "no data chunk"},
        {Riff({pcm16}), "no format chunk"},
        {Riff({Chunk("fmt ", Format(1, 0, 8000, 16)), pcm16}), "no channels"},
        {Riff({Chunk("fmt ", Bytes(8, 0)), pcm16}), "format chunk is short"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(WavFile::Read(Write(c.bytes), true, why)) << c.reason;
        // Looks for the reason as a part of the message, so the reader may put more text around
        // it.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    // Write only ever makes clip.wav, so this name does not exist in the folder.
    EXPECT_FALSE(WavFile::Read((folder.Path() / "none.wav").string(), false, why));
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
