/*
 * Checks the bars that rise beside the road to the music, using a generated tone instead of real
 * assets. The fixture writes the clip, builds a row of bars with the car at one end, and points
 * the process-wide audio, tween, time and random state at its own data. A test then calls the
 * effect's step once by hand and runs the frame loop, so that the tweens started by that step can
 * be followed through the bars' vertical scale. Teardown has to put the shared state back, since
 * it outlives each fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/SourceData.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/track/scene/MusicEff.h"
#include "game/track/scene/MusicEffBars.h"

namespace game_test {
namespace {

using engine::Vector3;

// A loud tone in band 4 of the 64-band spectrum the bars read, as a clip of the null backend.
void WriteTone(const std::filesystem::path& file) {
    constexpr int kRate = 44100;
    std::ofstream out(file, std::ios::binary);
    auto put = [&out](uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
    };
    // As many frames as the rate gives one second of sound, or 88200 data bytes at two bytes a
    // frame. The RIFF size below adds the 36 header bytes that follow it.
    const uint32_t frames = kRate;
    out << "RIFF";
    put(36 + 2 * frames, 4);
    out << "WAVEfmt ";
    // The format block: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(2 * kRate, 4), put(2, 2), put(16, 2);
    out << "data";
    put(2 * frames, 4);
    for (uint32_t j = 0; j < frames; ++j) {
        // Four whole cycles in every 128 samples, which is 44100 * 4 / 128, about 1378 Hz.
        const double s = 0.5 * std::sin(2 * std::numbers::pi * 4 * j / 128.0);
        // The cast through uint16_t keeps the bit pattern of negative samples, so -1 is written as
        // FF FF.
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
    }
}

// Forty bars 3 units apart along +x, the car at the first; the effect's own step is switched
// off so that each test lights one run and watches its tweens.
class MusicEffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dir_ =
            std::filesystem::temp_directory_path() / ("zorvan_bars_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Sounds");
        WriteTone(dir_ / "Sounds" / "tone.wav");
        engine::Audio::Reset();
        engine::Audio::SetDataDir(dir_.string());
        engine::TweenManager::Instance().Attach(loop_);
        game::RegisterMusicBarTemplates();
        eff_ = &scene_.CreateObject("MusicEff").AddComponent<game::MusicEff>();
        eff_->musicPrefabLeft = game::kMusicBarLeftPath;
        eff_->musicPrefabRight = game::kMusicBarRightPath;
        car_ = &scene_.CreateObject("Car");
        eff_->carTransform = car_;
        for (int k = 0; k < 40; ++k)
            eff_->AddPointRight({3.0f * k, 0, 0});
        eff_->setEnabled(false);
        engine::Random::Shared().Seed(5);
    }
    void TearDown() override {
        // The manager was attached to loop_, a member of this fixture, so it is reset while the
        // loop still exists.
        engine::TweenManager::Instance().Reset();
        engine::Audio::Reset();
        engine::Audio::SetDataDir(engine::SourceDataDir());
        engine::Time::Reset();
        std::filesystem::remove_all(dir_);
    }
    void PlayTone() {
        auto clip = engine::Audio::LoadClip("tone");
        ASSERT_NE(clip, nullptr);
        engine::VoiceParams loop;
        loop.loop = true;
        engine::Audio::backend().Play(*clip, loop);
        engine::Audio::Advance(0.1);
    }
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed steps: 0.2 s is twelve steps, and a sum
        // just short of 0.2 must not add a thirteenth.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            loop_.StepManual(clock_, 1.0 / 60);
    }
    float Height(int k) {
        return eff_->PointList[static_cast<size_t>(k)]->transform().localScale().y;
    }

    std::filesystem::path dir_;
    engine::Scene scene_;
    engine::ManualClock clock_;
    engine::FrameLoop loop_{scene_, clock_};
    game::MusicEff* eff_ = nullptr;
    engine::GameObject* car_ = nullptr;
};

TEST_F(MusicEffTest, BarsArePlacedUnderTheEffectOnTheirSide) {
    ASSERT_EQ(eff_->PointList.size(), 40u);
    engine::GameObject& right = *eff_->PointList[1];
    EXPECT_EQ(right.transform().parent(), &eff_->transform());
    EXPECT_EQ(right.transform().localPosition(), Vector3(3, 0, 0));
    EXPECT_FLOAT_EQ(right.transform().localScale().y, 0.01f);  // resting
    // With the effect moved away, the next check shows that a point is taken as a local position;
    // a world position would give x = -99.
    eff_->transform().setPosition({100, 0, 0});
    eff_->AddPointLeft({1, 2, 3});
    engine::GameObject& left = *eff_->PointList.back();
    EXPECT_EQ(left.transform().localPosition(), Vector3(1, 2, 8));  // 5 along forward
    EXPECT_EQ(left.name(), "MusicBarLeft(Clone)");
    eff_->ClearAll();
    EXPECT_TRUE(eff_->PointList.empty());
    eff_->Update();  // an empty list: the step returns at once
    // The step returned before taking over the list's size, which would have replaced this value.
    EXPECT_EQ(eff_->PointNum, 128);
}

TEST_F(MusicEffTest, ARunNearTheCarRisesToTheSpectrumAndSinksBack) {
    PlayTone();
    std::array<float, 64> spectrum{};
    // Read with no audio time passing before the step, so the expected heights come from the same
    // spectrum.
    engine::Audio::GetSpectrumData(spectrum, 0, engine::FFTWindow::BlackmanHarris);
    eff_->Update();
    EXPECT_EQ(eff_->PointNum, 40);
    const int start = eff_->StartPoint, half = eff_->EFLength;
    ASSERT_GE(half, 10);
    // At most 2 * 19 = 38 of the 40 bars are in a run, so the wrapped run never reaches a bar
    // twice.
    ASSERT_LE(half, 19);
    Run(0.2);
    int lit = 0;
    for (int k = 0; k < 40; ++k) {
        // The run's indices that reach bar k (the run wraps past the last bar).
        bool inRun = false;
        int band = 0;
        for (int i = start; i < start + 2 * half; ++i) {
            // Band 0 sits in the middle and bands grow outwards. With start 35 and half 10 the
            // middle is index 45, bar 5, and band 4 falls on indices 41 and 49, bars 1 and 9.
            if (i % 40 == k) inRun = true, band = std::abs(start + half - i);
        }
        const bool near = 3.0f * k < game::MusicEff::kReach;
        // A spectrum value of 0.005 gives a height of 0.5, and anything from 0.012 up is held at
        // 1.2.
        const float expected =
            inRun && near ? std::clamp(spectrum[static_cast<size_t>(band)] * 100, 0.0f, 1.2f)
                          : 0.01f;
        EXPECT_NEAR(Height(k), expected, 0.02f) << "bar " << k << " band " << band;
        lit += expected > 0.5f;
    }
    EXPECT_GT(lit, 0);  // the tone's band and its neighbours stand tall
    Run(0.6);
    for (int k = 0; k < 40; ++k)
        EXPECT_NEAR(Height(k), 0.01f, 1e-3f) << k;
}

TEST_F(MusicEffTest, NoCarOrSilenceLightsNothing) {
    eff_->Update();  // silence
    Run(0.2);
    for (int k = 0; k < 40; ++k)
        EXPECT_NEAR(Height(k), 0.0f, 0.011f) << k;
    PlayTone();
    eff_->carTransform = nullptr;
    eff_->Update();
    Run(0.2);
    for (int k = 0; k < 40; ++k)
        EXPECT_LE(Height(k), 0.011f) << k;
}

}  // namespace
}  // namespace game_test
