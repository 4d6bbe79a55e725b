/*
 * Holds the process-wide sound settings and passes work on to whichever backend is installed.
 * Music gain is pushed to the backend whenever a volume or mute changes, while other voices learn
 * of a master change through a version counter. Clips are read from disk on demand and cached by
 * file path.
 */
#include "engine/audio/Audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "engine/base/SourceData.h"

namespace engine {
namespace {

// A loaded clip and the file as it was when read: a file rewritten since is read again.
struct CachedClip {
    std::shared_ptr<AudioClip> clip;
    off_t size = 0;
    timespec modified{};
};

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::string dataDir = engine::SourceDataDir();
    float masterVolume = 1;
    bool muted = false;
    float musicVolume = 1;
    bool musicMuted = false;
    uint64_t mixVersion = 1;
    std::unordered_map<std::string, CachedClip> clips;  // by file path
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

// Master volume and mute come in through Gain: music at 0.5 under a master of 0.8 gives 0.4, and
// either mute gives 0.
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
    // Has sources push their gain again, as the new backend has been told none of them. Music is
    // not carried over either; it needs another PlayMusic.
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
    // The prefix comes off once; a name with a further folder still holds a slash and is refused
    // below.
    if (name.starts_with("Sounds/")) name.remove_prefix(7);
    // A name is one file in the folder: no way up or out of it.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name == "." || name == "..") {
        return nullptr;
    }
    const std::string file = state().dataDir + "/Sounds/" + std::string(name) + ".wav";
    // A game plays the same few clips again and again: reading a file's facts costs a read of
    // all its samples, telling that it is unchanged one stat.
    struct stat facts {};
    // Checked ahead of the cache, so a deleted file gives null even if its clip was read earlier.
    // A directory of that name is refused too.
    if (::stat(file.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return nullptr;
    auto& clips = state().clips;
    if (auto it = clips.find(file); it != clips.end()) {
        const CachedClip& c = it->second;
        if (c.size == facts.st_size && c.modified.tv_sec == facts.st_mtim.tv_sec &&
            c.modified.tv_nsec == facts.st_mtim.tv_nsec)
            return c.clip;
        // Dropped before the new read, so a failed read leaves no stale entry. Holders of the old
        // shared pointer keep their clip.
        clips.erase(it);
    }
    auto clip = AudioClip::FromFile(file, std::string(name));
    // The size and time were taken before the read, so a file rewritten meanwhile no longer
    // matches and is read again next time. Failures are not cached and are retried on each call.
    if (clip) clips[file] = CachedClip{clip, facts.st_size, facts.st_mtim};
    return clip;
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
    // The voice's own volume is clamped first, so a request of 3 under a master of 0.5 gives 0.5.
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

// Leaves the mix version alone, since Gain, which other voices use, does not depend on the music
// volume.
void Audio::SetMusicVolume(float volume) {
    state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    backend().SetMusicGain(MusicGain());
}

void Audio::SetMusicMuted(bool muted) {
    state().musicMuted = muted;
    backend().SetMusicGain(MusicGain());
}

void Audio::GetSpectrumData(std::span<float> samples, int channel, FFTWindow window) {
    // The spectrum takes two output samples per bin: 64 bins need 128.
    std::vector<float> output(2 * samples.size());
    backend().ReadOutput(channel, output);
    ComputeSpectrum(output, window, samples);
}

// The default for a backend that cannot read its output back: silence.
void AudioBackend::ReadOutput(int /*channel*/, std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
}

void Audio::Reset() {
    // Saved first because the fresh State starts from the default folder. The rest goes back to
    // its defaults, and the clip cache is emptied.
    std::string dir = state().dataDir;
    state() = State();
    state().dataDir = dir;
}

uint64_t Audio::mixVersion() {
    return state().mixVersion;
}

}  // namespace engine
