#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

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
};

// Plays nothing and records everything; sounds "end" after their clip's length on the clock fed
// through Advance.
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
    };
    std::vector<Voice> voices_;
    std::vector<Event> events_;
    VoiceId next_ = 1;
    std::string music_;
    double musicRemaining_ = 0;
    bool musicLoop_ = false;
};

// SDL_mixer on the default sound device; null (and a log line) when no device can be opened.
std::unique_ptr<AudioBackend> CreateMixerBackend();

}  // namespace engine
