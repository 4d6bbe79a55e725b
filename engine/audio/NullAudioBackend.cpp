/*
 * Stands in for a sound device with a list of voices and a clock. Play adds a voice with its
 * playing time, Advance ages the voices and drops those that are done, and requests that act on
 * something are logged as events. ReadOutput turns the same state into samples by mixing each
 * voice's file at its elapsed time. Without calls to Advance no sound ends and the output stands
 * still.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace engine {

void NullAudioBackend::Record(Event event) {
    // A long run without a sound device would otherwise grow the log without end: the oldest
    // half goes, which keeps the cost of each record constant on average.
    if (events_.capacity() < kEventsKept) events_.reserve(kEventsKept);
    // After a cut the log holds 1025 events with the new one, and positions in events() have
    // shifted by 1024.
    if (events_.size() >= kEventsKept)
        events_.erase(events_.begin(), events_.begin() + static_cast<long>(kEventsKept / 2));
    events_.push_back(std::move(event));
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
    VoiceId id = next_++;
    // A 3 second clip at pitch 1.5 lasts 2 seconds; a pitch of 0 or below counts as 1.
    double pitch = params.pitch > 0 ? params.pitch : 1.0;
    voices_.push_back({id, clip.name, params, clip.length / pitch, clip.file});
    Record({Event::Kind::Play, clip.name, params, id});
    return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.params = params;
            Record({Event::Kind::Update, v.clip, params, voice});
        }
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    // Recorded before the erase, since the iterator points into the list. An unknown or ended
    // voice leaves no event.
    Record({Event::Kind::Stop, it->clip, it->params, voice});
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
    musicFile_ = clip.file;
    musicElapsed_ = 0;
    musicGain_ = gain;
    VoiceParams p;
    p.gain = gain;
    p.loop = loop;
    Record({Event::Kind::Music, clip.name, p, 0});
}

void NullAudioBackend::SetMusicGain(float gain) {
    VoiceParams p;
    p.gain = gain;
    musicGain_ = gain;
    Record({Event::Kind::MusicGain, music_, p, 0});
}

void NullAudioBackend::StopMusic() {
    // An empty name marks that no music plays, so a second stop records nothing.
    if (music_.empty()) return;
    Record({Event::Kind::StopMusic, music_, {}, 0});
    music_.clear();
}

bool NullAudioBackend::IsMusicPlaying() {
    return !music_.empty();
}

void NullAudioBackend::Advance(double seconds) {
    for (Voice& v : voices_) {
        v.elapsed += seconds;
        if (!v.params.loop) v.remaining -= seconds;
    }
    // A voice that ends by itself leaves no event, and a looping one stays until Stop.
    std::erase_if(voices_, [](const Voice& v) { return !v.params.loop && v.remaining <= 0; });
    musicElapsed_ += seconds;
    if (!music_.empty() && !musicLoop_) {
        musicRemaining_ -= seconds;
        if (musicRemaining_ <= 0) music_.clear();
    }
}

void NullAudioBackend::ReadOutput(int channel, std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    if (channel < 0 || channel > 1) return;
    for (const Voice& v : voices_)
        MixInto(samples, channel, v.file, v.elapsed, v.params);
    if (!music_.empty()) {
        VoiceParams music;
        music.gain = musicGain_;
        music.loop = musicLoop_;
        MixInto(samples, channel, musicFile_, musicElapsed_, music);
    }
    // Several voices can add up past full scale.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
}

void NullAudioBackend::MixInto(std::span<float> out, int channel, const std::string& file,
                               double elapsed, const VoiceParams& params) {
    if (file.empty()) return;
    auto [it, added] = samples_.try_emplace(file);
    // A file that fails to load stays in the map as null, so it is tried and logged once.
    if (added) it->second = ClipSamples::Load(file);
    const ClipSamples* clip = it->second.get();
    if (!clip || clip->frames() == 0) return;
    // The mixer's pan law: the far side fades, the near one stays whole.
    const float pan = std::clamp(params.pan, -1.0f, 1.0f);
    const float side = channel == 0 ? std::min(1.0f, 1.0f - pan) : std::min(1.0f, 1.0f + pan);
    const float gain = params.gain * side;
    const double pitch = params.pitch > 0 ? params.pitch : 1.0;
    const size_t frames = clip->frames();
    const size_t n = out.size();
    for (size_t j = 0; j < n; ++j) {
        // The last sample is heard now and the first one n - 1 steps earlier, so a negative t
        // falls before the sound began.
        const double before = static_cast<double>(n - 1 - j) / kOutputRate;
        const double t = (elapsed - before) * pitch;
        if (t < 0) continue;
        // The clip's own rate applies here: 0.5 seconds into a 22050 Hz clip is frame 11025,
        // whatever the output rate.
        auto frame = static_cast<size_t>(t * clip->frequency);
        if (frame >= frames) {
            if (!params.loop) continue;
            // A loop of 1000 frames reads frame 2500 as 500.
            frame %= frames;
        }
        out[j] += gain * clip->At(frame, channel);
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
    // An ended or unknown voice gets the defaults, gain 1 and pan 0; IsPlaying tells it from a
    // voice that has those values.
    return {};
}

}  // namespace engine
