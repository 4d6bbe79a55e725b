/*
 * Plays clips through SDL_mixer, whose functions are looked up in the shared library when the
 * device opens. CreateMixerBackend hands out a backend only after Open has succeeded, so the other
 * methods call the function pointers unchecked. Each sound runs on a mixer channel, and owners_
 * ties that channel to the voice id given out, which is how later updates and stops find it. Mixed
 * audio flows back through a callback on the device's thread, which copies it into a ring that
 * ReadOutput reads under the same mutex.
 */
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// The output kept for ReadOutput: enough for the largest spectrum (2 x 8192 samples).
constexpr size_t kKeptFrames = 16384;

// SDL_mixer volumes are whole steps from 0 to MIX_MAX_VOLUME (128), so a gain of 0.5 becomes 64
// and a gain above 1 plays as 1.
int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer, loaded when a device is opened: a run without sound (headless, the tests, the bot)
// never maps it, nor the codecs it brings along.
#define ZORVAN_MIX_FUNCTIONS(X) \
    X(AllocateChannels)         \
    X(CloseAudio)               \
    X(FreeChunk)                \
    X(FreeMusic)                \
    X(HaltChannel)              \
    X(HaltMusic)                \
    X(LoadMUS)                  \
    X(LoadWAV)                  \
    X(OpenAudio)                \
    X(PlayChannel)              \
    X(PlayMusic)                \
    X(Playing)                  \
    X(PlayingMusic)             \
    X(QuerySpec)                \
    X(Quit)                     \
    X(SetPanning)               \
    X(SetPostMix)               \
    X(Volume)                   \
    X(VolumeMusic)

struct MixerLibrary {
    std::unique_ptr<SharedLibrary> library;
// Each pointer takes its type from the SDL_mixer header through decltype, which names the function
// without linking to it.
#define ZORVAN_MIX_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    ZORVAN_MIX_FUNCTIONS(ZORVAN_MIX_POINTER)
#undef ZORVAN_MIX_POINTER

    // False (with the reason in `notes`) when the library or one of its functions is missing.
    bool Load(std::vector<std::string>& notes) {
        library = std::make_unique<SharedLibrary>("libSDL2_mixer-2.0.so.0");
#define ZORVAN_MIX_FIND(name) library->Find(name, "Mix_" #name);
        ZORVAN_MIX_FUNCTIONS(ZORVAN_MIX_FIND)
#undef ZORVAN_MIX_FIND
        if (!library->ok()) notes.push_back("Audio: " + library->why());
        return library->ok();
    }
};

class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override {
        // A backend that never opened may hold null function pointers, and Open has already given
        // back what it took.
        if (!open_) return;
        // The order matters: the callback goes first so that the device's thread stops writing to
        // this object, then playback halts before the music and chunks it reads are freed, and the
        // device closes after that.
        mix_.SetPostMix(nullptr, nullptr);
        mix_.HaltChannel(-1);
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        for (auto& [file, chunk] : chunks_)
            mix_.FreeChunk(chunk);
        mix_.CloseAudio();
        mix_.Quit();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }

    // What went wrong, or is worth knowing, goes to `notes` (Open may run off the main loop,
    // where nothing logs).
    bool Open(std::vector<std::string>& notes) {
        std::string why;
        if (!LoadSdl(&why)) {
            notes.push_back("Audio: " + why);
            return false;
        }
        if (!mix_.Load(notes)) return false;
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
            notes.push_back(std::string("Audio: no sound device: ") + Sdl().GetError());
            return false;
        }
        if (mix_.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            notes.push_back(std::string("Audio: cannot open the sound device: ") +
                            Sdl().GetError());
            // The destructor skips a backend that is not open, so the audio subsystem is released
            // here.
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mix_.AllocateChannels(kChannels);
        owners_.assign(kChannels, 0);
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // KeepOutput reads the stream as pairs of 16-bit samples, so it is hooked up only for that
        // format; sounds play either way. The rate kept is the one reported, which may differ from
        // the one asked for.
        if (mix_.QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS &&
            channels == 2) {
            rate_ = frequency;
            mix_.SetPostMix(&MixerAudioBackend::KeepOutput, this);
        } else {
            notes.push_back("Audio: the output is not 16-bit stereo; its spectrum reads silence");
        }
        open_ = true;
        return true;
    }

    void ReadOutput(int channel, std::span<float> samples) override {
        std::fill(samples.begin(), samples.end(), 0.0f);
        if (channel < 0 || channel > 1) return;
        std::lock_guard lock(keptMutex_);
        const size_t n = std::min(samples.size(), kKeptFrames);
        // A request longer than the ring leaves its oldest part silent.
        const size_t skip = samples.size() - n;
        for (size_t j = 0; j < n; ++j) {
            // keptNext_ is the next slot to write, so the latest n frames end just before it. With
            // n = 4 and keptNext_ = 2 the slots read are 16382, 16383, 0 and 1; adding kKeptFrames
            // keeps the unsigned subtraction from wrapping.
            const size_t at = (keptNext_ + kKeptFrames - n + j) % kKeptFrames;
            samples[skip + j] = kept_[static_cast<size_t>(channel)][at];
        }
    }
    int outputRate() const override { return rate_; }

    VoiceId Play(const AudioClip& clip, const VoiceParams& params) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = mix_.PlayChannel(-1, chunk, params.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy
        VoiceId id = next_++;
        // Channels are reused but ids are not: overwriting the owner makes the id of a sound that
        // ended on this channel match nothing.
        owners_[static_cast<size_t>(channel)] = id;
        Apply(channel, params);
        return id;
    }

    void Update(VoiceId voice, const VoiceParams& params) override {
        if (int ch = ChannelOf(voice); ch >= 0) Apply(ch, params);
    }

    void Stop(VoiceId voice) override {
        if (int ch = ChannelOf(voice); ch >= 0) {
            mix_.HaltChannel(ch);
            owners_[static_cast<size_t>(ch)] = 0;
        }
    }

    bool IsPlaying(VoiceId voice) override { return ChannelOf(voice) >= 0; }

    void PlayMusic(const AudioClip& clip, bool loop, float gain) override {
        mix_.HaltMusic();
        if (music_) mix_.FreeMusic(music_);
        music_ = mix_.LoadMUS(clip.file.c_str());
        // music_ is null here, so neither the next call nor the destructor frees the old music
        // again.
        if (!music_) {
            Log::Error("Audio: cannot load music " + clip.file + ": " + Sdl().GetError());
            return;
        }
        mix_.VolumeMusic(ToMixVolume(gain));
        mix_.PlayMusic(music_, loop ? -1 : 1);
    }

    void SetMusicGain(float gain) override { mix_.VolumeMusic(ToMixVolume(gain)); }
    void StopMusic() override { mix_.HaltMusic(); }
    bool IsMusicPlaying() override { return mix_.PlayingMusic() != 0; }

  private:
    // On the sound device's thread, with every mixed block: keeps its latest frames.
    static void KeepOutput(void* self, Uint8* stream, int length) {
        auto& backend = *static_cast<MixerAudioBackend*>(self);
        const auto* frames = reinterpret_cast<const Sint16*>(stream);
        // The length counts bytes and a stereo frame takes 4, so a block of 4096 bytes holds 1024
        // frames.
        const size_t count = static_cast<size_t>(length) / (2 * sizeof(Sint16));
        std::lock_guard lock(backend.keptMutex_);
        for (size_t f = 0; f < count; ++f) {
            for (size_t c = 0; c < 2; ++c)
                backend.kept_[c][backend.keptNext_] = frames[2 * f + c] / 32768.0f;
            backend.keptNext_ = (backend.keptNext_ + 1) % kKeptFrames;
        }
    }

    // Chunks stay cached by file until the destructor, so playing a clip again reads no file; a
    // failed load is not cached and is tried again.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks_.find(clip.file);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = mix_.LoadWAV(clip.file.c_str());
        if (!chunk) {
            Log::Error("Audio: cannot load " + clip.file + ": " + Sdl().GetError());
            return nullptr;
        }
        chunks_[clip.file] = chunk;
        return chunk;
    }

    int ChannelOf(VoiceId voice) {
        // Free channels are marked 0, so voice 0 must not reach the search, where it would match
        // one of them.
        if (voice == 0) return -1;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (owners_[static_cast<size_t>(ch)] == voice) {
                // A sound that ended by itself is noticed here: its channel is marked free and the
                // voice reads as gone.
                if (mix_.Playing(ch)) return ch;
                owners_[static_cast<size_t>(ch)] = 0;
                return -1;
            }
        }
        return -1;
    }

    void Apply(int channel, const VoiceParams& p) {
        mix_.Volume(channel, ToMixVolume(p.gain));
        float pan = std::clamp(p.pan, -1.0f, 1.0f);
        // The near side stays whole while the far one fades: pan 0.5 gives left 128 and right 255.
        auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
        auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
        mix_.SetPanning(channel, left, right);
    }

    MixerLibrary mix_;  // first in, last out: the members below may hold its objects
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

std::unique_ptr<AudioBackend> CreateMixerBackend(std::vector<std::string>* notes) {
    std::vector<std::string> own;
    auto b = std::make_unique<MixerAudioBackend>();
    const bool open = b->Open(notes ? *notes : own);
    // This list fills only when the caller gave none, so notes are either logged here or handed
    // back, not both.
    for (const std::string& note : own)
        Log::Warning(note);
    if (!open) return nullptr;
    return b;
}

}  // namespace engine
