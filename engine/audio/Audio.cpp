#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/base/SourceData.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::string dataDir = engine::SourceDataDir();
    float masterVolume = 1;
    bool muted = false;
    float musicVolume = 1;
    bool musicMuted = false;
    uint64_t mixVersion = 1;
};

State& state() {
    static State s;
    return s;
}

float MusicGain() {
    State& s = state();
    return s.musicMuted ? 0.0f : Audio::Gain(s.musicVolume);
}

}  // namespace

AudioBackend& Audio::backend() {
    return *state().backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    state().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++state().mixVersion;
}

NullAudioBackend* Audio::null() {
    return dynamic_cast<NullAudioBackend*>(state().backend.get());
}

void Audio::SetDataDir(std::string dir) {
    state().dataDir = std::move(dir);
}

const std::string& Audio::dataDir() {
    return state().dataDir;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view pathOrName) {
    std::string_view name = pathOrName;
    if (name.starts_with("Sounds/")) name.remove_prefix(7);
    // A name is one file in the folder: no way up or out of it.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name == "." || name == "..") {
        return nullptr;
    }
    return AudioClip::FromFile(state().dataDir + "/Sounds/" + std::string(name) + ".wav",
                               std::string(name));
}

void Audio::SetMasterVolume(float volume) {
    state().masterVolume = std::clamp(volume, 0.0f, 1.0f);
    ++state().mixVersion;
    backend().SetMusicGain(MusicGain());
}

float Audio::masterVolume() {
    return state().masterVolume;
}

void Audio::SetMuted(bool muted) {
    state().muted = muted;
    ++state().mixVersion;
    backend().SetMusicGain(MusicGain());
}

bool Audio::muted() {
    return state().muted;
}

float Audio::Gain(float volume) {
    const State& s = state();
    return s.muted ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * s.masterVolume;
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!clip) return;
    backend().PlayMusic(*clip, loop, MusicGain());
}

void Audio::StopMusic() {
    backend().StopMusic();
}

bool Audio::IsMusicPlaying() {
    return backend().IsMusicPlaying();
}

void Audio::SetMusicVolume(float volume) {
    state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    backend().SetMusicGain(MusicGain());
}

void Audio::SetMusicMuted(bool muted) {
    state().musicMuted = muted;
    backend().SetMusicGain(MusicGain());
}

void Audio::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) {
    std::vector<float> output(2 * samples.size());
    backend().ReadOutput(channel, output);
    ComputeSpectrum(output, window, samples);
}

void AudioBackend::ReadOutput(int /*channel*/, std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
}

void Audio::Reset() {
    std::string dir = state().dataDir;
    state() = State();
    state().dataDir = dir;
}

uint64_t Audio::mixVersion() {
    return state().mixVersion;
}

}  // namespace engine
