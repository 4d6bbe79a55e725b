#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The listeners that are active and enabled now, in every scene of the process.
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

void Forget(AudioListener* listener) {
    std::erase(EnabledListeners(), listener);
}

bool SameParams(const VoiceParams& a, const VoiceParams& b) {
    return a.gain == b.gain && a.pan == b.pan && a.pitch == b.pitch && a.loop == b.loop;
}

}  // namespace

AudioListener::~AudioListener() {
    Forget(this);
}

void AudioListener::OnEnable() {
    Forget(this);
    EnabledListeners().push_back(this);
}

void AudioListener::OnDisable() {
    Forget(this);
}

AudioListener* AudioListener::Find(Scene* scene) {
    if (!scene) return nullptr;
    AudioListener* found = nullptr;
    bool several = false;
    for (AudioListener* l : EnabledListeners()) {
        if (l->scene() != scene || !l->isActiveAndEnabled()) continue;
        several = found != nullptr;
        if (several) break;
        found = l;
    }
    if (!several) return found;
    // The list is in enable order; the scene knows the creation order.
    found = nullptr;
    scene->ForEachOfType<AudioListener>([&](AudioListener& l) {
        if (!found && l.isActiveAndEnabled()) found = &l;
    });
    return found;
}

VoiceParams AudioSource::CurrentParams() const {
    VoiceParams p;
    p.pitch = pitch;
    p.loop = loop;
    float gain = mute ? 0.0f : Audio::Gain(volume);
    const float blend = Blend();
    if (blend > 0) {
        if (AudioListener* l = AudioListener::Find(scene())) {
            Vector3 offset = transform().position() - l->transform().position();
            float d = glm::length(offset);
            float lo = std::max(minDistance, 1e-3f);
            float hi = std::max(maxDistance, lo);
            float fade = d <= lo ? 1.0f : lo / std::min(d, hi);
            gain *= 1.0f + (fade - 1.0f) * blend;
            if (d > 1e-4f) {
                float side = glm::dot(offset / d, l->transform().right());
                p.pan = std::clamp(side, -1.0f, 1.0f) * blend;
            }
        }
    }
    p.gain = gain;
    return p;
}

void AudioSource::Play() {
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    pushed_ = CurrentParams();
    pushedMix_ = Audio::mixVersion();
    pushedPlain_.reset();
    voice_ = b.Play(*clip, pushed_);
    if (voice_) StepBackIntoLateUpdate();
}

void AudioSource::Stop() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) return;
    VoiceParams p = CurrentParams();
    p.loop = false;
    p.gain *= std::clamp(volumeScale, 0.0f, 1.0f);
    AudioBackend& b = Audio::backend();
    std::erase_if(oneShots_, [&](VoiceId v) { return !b.IsPlaying(v); });
    if (VoiceId v = b.Play(*shot, p)) oneShots_.push_back(v);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    for (VoiceId v : oneShots_)
        Audio::backend().Stop(v);
    oneShots_.clear();
}

void AudioSource::OnDestroy() {
    OnDisable();
}

void AudioSource::LateUpdate() {
    // Distance, volume and mute changes reach the sound once a frame. A sound that has ended
    // has nothing to hear them (a one-shot ends by itself, a loop only when stopped): the
    // source waits outside the walk until it plays again.
    AudioBackend& b = Audio::backend();
    if (voice_ && !pushed_.loop && !b.IsPlaying(voice_)) voice_ = 0;
    if (!voice_) {
        StepOutOfLateUpdate();
        return;
    }
    // A plain sound's parameters follow from its own settings and the mix alone.
    const bool plain = !(Blend() > 0);
    const PlainInputs inputs{volume, pitch, mute, loop, Audio::mixVersion()};
    if (plain && pushedPlain_ == inputs) return;
    VoiceParams now = CurrentParams();
    if (pushedMix_ != inputs.mix || !SameParams(now, pushed_)) {
        b.Update(voice_, now);
        pushed_ = now;
        pushedMix_ = inputs.mix;
    }
    pushedPlain_ = plain ? std::optional(inputs) : std::nullopt;
}

}  // namespace engine
