#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    VoiceId id = next_++;
    double pitch = params.pitch > 0 ? params.pitch : 1.0;
    voices_.push_back({id, clip.name, params, clip.length / pitch});
    events_.push_back({Event::Kind::Play, clip.name, params, id});
    return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.params = params;
            events_.push_back({Event::Kind::Update, v.clip, params, voice});
        }
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    events_.push_back({Event::Kind::Stop, it->clip, it->params, voice});
    voices_.erase(it);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float gain) {
    music_ = clip.name;
    musicRemaining_ = clip.length;
    musicLoop_ = loop;
    VoiceParams p;
    p.gain = gain;
    p.loop = loop;
    events_.push_back({Event::Kind::Music, clip.name, p, 0});
}

void NullAudioBackend::SetMusicGain(float gain) {
    VoiceParams p;
    p.gain = gain;
    events_.push_back({Event::Kind::MusicGain, music_, p, 0});
}

void NullAudioBackend::StopMusic() {
    if (music_.empty()) return;
    events_.push_back({Event::Kind::StopMusic, music_, {}, 0});
    music_.clear();
}

bool NullAudioBackend::IsMusicPlaying() {
    return !music_.empty();
}

void NullAudioBackend::Advance(double seconds) {
    for (Voice& v : voices_) {
        if (!v.params.loop) v.remaining -= seconds;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.params.loop && v.remaining <= 0; });
    if (!music_.empty() && !musicLoop_) {
        musicRemaining_ -= seconds;
        if (musicRemaining_ <= 0) music_.clear();
    }
}

std::vector<std::string> NullAudioBackend::Playing() const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        out.push_back(v.clip);
    return out;
}

VoiceParams NullAudioBackend::paramsOf(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return v.params;
    }
    return {};
}

}  // namespace engine
