#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Spectrum.h"

namespace engine {

// The process's sound output: the backend in use, where clips are found, the master volume and
// mute, and the one music stream. Without a backend set, a NullAudioBackend records everything.
class Audio {
  public:
    static AudioBackend& backend();
    // Takes a backend (null: a fresh NullAudioBackend). Voices of the old one are forgotten.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null backend in use, or null when a real one plays.
    static NullAudioBackend* null();

    // The folder holding "Sounds/"; clips resolve to "<dir>/Sounds/<name>.wav".
    static void SetDataDir(std::string dir);
    static const std::string& dataDir();
    // A clip by resource path ("Sounds/GetAward") or bare name ("GetAward"); null when there is
    // no such file (missing clips play nothing). A clip read before is handed out again, the
    // same object, for as long as its file keeps its size and modification time.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view pathOrName);

    // Volume 0..1 of everything; mute silences everything without forgetting the volume.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    static void SetMuted(bool muted);
    static bool muted();
    // The gain a voice gets for a volume of its own.
    static float Gain(float volume);

    // Music: one stream, looping or not, with its own volume and mute.
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop = true);
    static void StopMusic();
    static bool IsMusicPlaying();
    static void SetMusicVolume(float volume);
    static void SetMusicMuted(bool muted);

    // The spectrum of what the output plays now on `channel` (0 left, 1 right): samples.size()
    // bins (a power of two from 64 to 8192) of the latest 2 x samples.size() output samples
    // through `window`, as ComputeSpectrum gives them. Silence reads 0 in every bin.
    static void GetSpectrumData(std::span<float> samples, int channel, FFTWindow window);

    // Once a frame with the unscaled step: the backend's clock.
    static void Advance(double seconds) { backend().Advance(seconds); }
    // Back to a null backend, full volume, nothing muted (tests).
    static void Reset();

    // Counts changes to volume and mute so that sources know to push their gain again.
    static uint64_t mixVersion();
};

}  // namespace engine
