#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// The output kept for ReadOutput: enough for the largest spectrum (2 x 8192 samples).
constexpr size_t kKeptFrames = 16384;

int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override {
        if (!open_) return;
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [file, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no sound device: ") + SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            Log::Warning(std::string("Audio: cannot open the sound device: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        owners_.assign(kChannels, 0);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS &&
            channels == 2) {
            rate_ = frequency;
            Mix_SetPostMix(&MixerAudioBackend::KeepOutput, this);
        } else {
            Log::Warning("Audio: the output is not 16-bit stereo; its spectrum reads silence");
        }
        open_ = true;
        return true;
    }

    void ReadOutput(int channel, std::span<float> samples) override {
        std::fill(samples.begin(), samples.end(), 0.0f);
        if (channel < 0 || channel > 1) return;
        std::lock_guard lock(keptMutex_);
        const size_t n = std::min(samples.size(), kKeptFrames);
        const size_t skip = samples.size() - n;
        for (size_t j = 0; j < n; ++j) {
            const size_t at = (keptNext_ + kKeptFrames - n + j) % kKeptFrames;
            samples[skip + j] = kept_[static_cast<size_t>(channel)][at];
        }
    }
    int outputRate() const override { return rate_; }

    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
        VoiceId id = next_++;
        owners_[static_cast<size_t>(channel)] = id;
        Apply(channel, params);
        return id;
    }

    void Update(VoiceId voice, const VoiceParams& params) override {
        if (int ch = ChannelOf(voice); ch >= 0) Apply(ch, params);
    }

    void Stop(VoiceId voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[static_cast<size_t>(ch)] = 0;
        }
    }

    bool IsPlaying(VoiceId voice) override { return ChannelOf(voice) >= 0; }

    void PlayMusic(const AudioClip& clip, bool loop, float gain) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(clip.file.c_str());
        if (!music_) {
            Log::Error("Audio: cannot load music " + clip.file + ": " + Mix_GetError());
            return;
        }
        Mix_VolumeMusic(ToMixVolume(gain));
        Mix_PlayMusic(music_, loop ? -1 : 1);
    }

    void SetMusicGain(float gain) override { Mix_VolumeMusic(ToMixVolume(gain)); }
    void StopMusic() override { Mix_HaltMusic(); }
    bool IsMusicPlaying() override { return Mix_PlayingMusic() != 0; }

  private:
    // On the sound device's thread, with every mixed block: keeps its latest frames.
    static void KeepOutput(void* self, Uint8* stream, int length) {
        auto& backend = *static_cast<MixerAudioBackend*>(self);
        const auto* frames = reinterpret_cast<const Sint16*>(stream);
        const size_t count = static_cast<size_t>(length) / (2 * sizeof(Sint16));
        std::lock_guard lock(backend.keptMutex_);
        for (size_t f = 0; f < count; ++f) {
            for (size_t c = 0; c < 2; ++c)
                backend.kept_[c][backend.keptNext_] = frames[2 * f + c] / 32768.0f;
            backend.keptNext_ = (backend.keptNext_ + 1) % kKeptFrames;
        }
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks_.find(clip.file);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
        if (!chunk) {
            Log::Error("Audio: cannot load " + clip.file + ": " + Mix_GetError());
            return nullptr;
        }
        chunks_[clip.file] = chunk;
        return chunk;
    }

    int ChannelOf(VoiceId voice) {
        if (voice == 0) return -1;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (owners_[static_cast<size_t>(ch)] == voice) {
                if (Mix_Playing(ch)) return ch;
                owners_[static_cast<size_t>(ch)] = 0;
                return -1;
            }
        }
        return -1;
    }

    static void Apply(int channel, const VoiceParams& p) {
        Mix_Volume(channel, ToMixVolume(p.gain));
        float pan = std::clamp(p.pan, -1.0f, 1.0f);
        auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
        auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, left, right);
    }

    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<VoiceId> owners_;
    Mix_Music* music_ = nullptr;
    VoiceId next_ = 1;
    bool open_ = false;
    int rate_ = kOutputRate;
    std::mutex keptMutex_;
    std::array<std::vector<float>, 2> kept_{std::vector<float>(kKeptFrames),
                                            std::vector<float>(kKeptFrames)};
    size_t keptNext_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerBackend() {
    auto b = std::make_unique<MixerAudioBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

}  // namespace engine
