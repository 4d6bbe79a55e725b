/*
 * Checks the spectrum computation on generated sines, then the spectrum of what the null backend
 * mixes from playing clips. The first tests hand samples straight to ComputeSpectrum, which wants
 * twice as many samples as bins. The fixture writes a sine as a WAV file, loads it through Audio
 * and reads the output spectrum per channel after advancing the clock. Both halves use a tone
 * centred on bin 8 of 64, so its amplitude can be read directly from that bin.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Spectrum.h"
#include "engine/base/Log.h"
#include "engine/base/SourceData.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A sine of `amplitude` centred on bin `bin` of a spectrum of `bins` bins.
std::vector<float> Sine(size_t count, int bins, int bin, float amplitude, size_t start = 0) {
    std::vector<float> samples(count);
    // A spectrum of 64 bins covers 128 samples, so bin 8 makes 8 whole periods in them, which is
    // 2756.25 Hz at 44100 samples a second. A start above 0 continues the wave from that sample.
    for (size_t j = 0; j < count; ++j) {
        samples[j] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * bin *
                                                    static_cast<double>(start + j) / (2.0 * bins)));
    }
    return samples;
}

// Gives the first of equal maxima, and 0 for an empty span.
size_t Loudest(std::span<const float> bins) {
    return static_cast<size_t>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

TEST(Spectrum, ASineReadsItsAmplitudeInItsBinThroughEveryWindow) {
    const std::vector<float> samples = Sine(128, 64, 8, 0.5f);
    for (FFTWindow window : {FFTWindow::Rectangular, FFTWindow::Hamming, FFTWindow::Hanning,
                             FFTWindow::Blackman, FFTWindow::BlackmanHarris}) {
        std::array<float, 64> bins{};
        ComputeSpectrum(samples, window, bins);
        EXPECT_EQ(Loudest(bins), 8u) << static_cast<int>(window);
        // Each window weakens the samples in its own way; the result has to be scaled so that the
        // sine's amplitude still comes out.
        EXPECT_NEAR(bins[8], 0.5f, 0.02f) << static_cast<int>(window);
        EXPECT_LT(bins[30], 0.01f) << static_cast<int>(window);
    }
}

TEST(Spectrum, BlackmanHarrisKeepsAnOffBinToneFromLeaking) {
    // Half-way between bins 8 and 9: the rectangular window smears it over the whole spectrum.
    std::vector<float> samples(128);
    for (size_t j = 0; j < samples.size(); ++j)
        samples[j] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 8.5 * j / 128.0));
    std::array<float, 64> plain{}, shaped{};
    ComputeSpectrum(samples, FFTWindow::Rectangular, plain);
    ComputeSpectrum(samples, FFTWindow::BlackmanHarris, shaped);
    // Bin 40 is far from the tone, so whatever it reads is leakage.
    EXPECT_GT(plain[40], 10 * shaped[40]);
    EXPECT_LT(shaped[40], 1e-4f);
}

TEST(Spectrum, BadSizesReadZeroWithAReason) {
    LogCapture log;
    // Filled with 7, so zeros can only have been written by the call.
    std::vector<float> bins(100, 7.0f);
    // 200 samples do fit 100 bins two to one; here the size itself is refused.
    ComputeSpectrum(std::vector<float>(200, 0.5f), FFTWindow::Hanning, bins);
    EXPECT_TRUE(std::all_of(bins.begin(), bins.end(), [](float b) { return b == 0; }));
    std::vector<float> short64(64, 7.0f);
    // 64 bins would need 128 samples, not 64.
    ComputeSpectrum(std::vector<float>(64, 0.5f), FFTWindow::Hanning, short64);
    EXPECT_TRUE(std::all_of(short64.begin(), short64.end(), [](float b) { return b == 0; }));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// The null backend mixes the clips that play: its spectrum is the clips' own.
class OutputSpectrumTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("zorvan_spectrum_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Sounds");
        Audio::Reset();
        Audio::SetDataDir(dir_.string());
        // One second of bin 8 of a 64-bin spectrum at the output's rate.
        WriteWav(dir_ / "Sounds" / "tone.wav", Sine(kRate, 64, 8, 0.8f));
    }
    void TearDown() override {
        Audio::Reset();
        Audio::SetDataDir(engine::SourceDataDir());
        std::filesystem::remove_all(dir_);
    }
    static void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
        std::ofstream out(file, std::ios::binary);
        // Writes the lowest byte first, the order WAV files use.
        auto put = [&out](uint32_t value, int bytes) {
            for (int b = 0; b < bytes; ++b)
                out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
        };
        const auto data = static_cast<uint32_t>(samples.size() * 2);
        out << "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, here
        // 36 + 88200 for one second.
        put(36 + data, 4);
        out << "WAVEfmt ";
        // The format chunk: its size of 16, PCM, one channel, the rate, bytes per second, 2 bytes
        // per frame and 16 bits per sample.
        put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
        out << "data";
        put(data, 4);
        // 0.8 becomes 26214; negative samples go out as two's complement.
        for (float s : samples)
            put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
    }
    std::array<float, 64> Spectrum(int channel) {
        std::array<float, 64> bins{};
        Audio::GetSpectrumData(bins, channel, FFTWindow::BlackmanHarris);
        return bins;
    }
    std::filesystem::path dir_;
};

TEST_F(OutputSpectrumTest, APlayingClipShowsUntilItEnds) {
    EXPECT_EQ(Spectrum(0)[8], 0);  // silence
    auto clip = Audio::LoadClip("tone");
    ASSERT_NE(clip, nullptr);
    VoiceParams half;
    half.gain = 0.5f;
    Audio::backend().Play(*clip, half);
    Audio::Advance(0.1);
    const std::array<float, 64> playing = Spectrum(0);
    EXPECT_EQ(Loudest(playing), 8u);
    EXPECT_NEAR(playing[8], 0.4f, 0.01f);  // amplitude 0.8 at gain 0.5
    // 1.1 s in all, past the end of the one-second clip.
    Audio::Advance(1.0);
    EXPECT_EQ(Spectrum(0)[8], 0);
}

TEST_F(OutputSpectrumTest, PanAndMusicReachTheChannels) {
    auto clip = Audio::LoadClip("tone");
    ASSERT_NE(clip, nullptr);
    VoiceParams left;
    left.pan = -1;
    left.loop = true;
    Audio::backend().Play(*clip, left);
    Audio::Advance(2.5);  // a loop goes on past its clip's end
    // Panned fully left, the tone keeps its whole amplitude on channel 0 and leaves channel 1 at
    // exactly 0.
    EXPECT_NEAR(Spectrum(0)[8], 0.8f, 0.02f);
    EXPECT_EQ(Spectrum(1)[8], 0);
    EXPECT_EQ(Spectrum(2)[8], 0);  // no third channel

    Audio::SetBackend(nullptr);
    Audio::PlayMusic(clip);
    Audio::Advance(0.2);
    // The left-panned loop never reached channel 1, so this reading can only be the music.
    EXPECT_NEAR(Spectrum(1)[8], 0.8f, 0.02f);
    Audio::StopMusic();
    // Stopping takes effect at once, without advancing the clock.
    EXPECT_EQ(Spectrum(1)[8], 0);
}

}  // namespace
}  // namespace engine
