#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSamples.h"

namespace engine {

// How one playing sound sounds now: its gain (0..1, volume, distance and mute applied), its pan
// (-1 left .. 1 right) and pitch.
struct VoiceParams {
    float gain = 1;
    float pan = 0;
    float pitch = 1;
    bool loop = false;
};

using VoiceId = uint64_t;  // 0: no voice

// Where sounds go: SDL_mixer on a sound device, or a recording null backend (headless, tests).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) = 0;
    // The one music stream.
    virtual void PlayMusic(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() = 0;
    // Called once a frame with the unscaled step (the null backend's clock).
    virtual void Advance(double /*seconds*/) {}

    // What the output plays: the latest samples.size() samples of output channel `channel`
    // (0 left, 1 right), oldest first, -1..1, at outputRate() samples a second. Silence, and a
    // channel the output lacks, read 0.
    virtual void ReadOutput(int channel, std::span<float> samples);
    virtual int outputRate() const { return kOutputRate; }
    static constexpr int kOutputRate = 44100;
};

// Plays nothing and records what it is asked (the latest kEventsKept requests); sounds "end" after
// their clip's length on the clock fed through Advance. Asked what the output sounds like, it mixes
// the samples of what plays at the point its clock has reached (each voice at its gain and pan, the
// music at its gain), so a spectrum of the null output is that of the clips.
class NullAudioBackend : public AudioBackend {
  public:
    struct Event {
        enum class Kind { Play, Update, Stop, Music, MusicGain, StopMusic };
        Kind kind;
        std::string clip;
        VoiceParams params;
        VoiceId voice = 0;
    };

    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
    void Update(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) override;
    void PlayMusic(const AudioClip& clip, bool loop, float gain) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;
    bool IsMusicPlaying() override;
    void Advance(double seconds) override;
    void ReadOutput(int channel, std::span<float> samples) override;

    // What a test looks at, kept in memory taken once (some 200 kB) rather than growing with a
    // long run.
    static constexpr size_t kEventsKept = 2048;
    const std::vector<Event>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Names of the clips playing now, in the order they started.
    std::vector<std::string> Playing() const;
    const std::string& music() const { return music_; }
    VoiceParams paramsOf(VoiceId voice) const;

  private:
    struct Voice {
        VoiceId id;
        std::string clip;
        VoiceParams params;
        double remaining;  // seconds
        std::string file;
        double elapsed = 0;  // seconds since it started
    };
    // Adds what `file` sounds like `elapsed` seconds into it to `out`.
    void MixInto(std::span<float> out, int channel, const std::string& file, double elapsed,
                 const VoiceParams& params);
    void Record(Event event);
    std::vector<Voice> voices_;
    std::vector<Event> events_;
    VoiceId next_ = 1;
    std::string music_;
    double musicRemaining_ = 0;
    bool musicLoop_ = false;
    std::string musicFile_;
    double musicElapsed_ = 0;
    float musicGain_ = 1;
    // Samples read for ReadOutput, by file.
    std::map<std::string, std::shared_ptr<const ClipSamples>> samples_;
};

// SDL_mixer on the default sound device; null when no device can be opened. Why (and anything
// else worth knowing of the device) goes to `notes` when given, else to the log.
std::unique_ptr<AudioBackend> CreateMixerBackend(std::vector<std::string>* notes = nullptr);

}  // namespace engine
