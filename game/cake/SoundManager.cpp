/*
 * Turns decibels into source volumes and plays the tool and result sounds. AudioMixer remembers
 * the last value of a parameter, so a source routed later still starts at the chosen level.
 */
#include "game/cake/SoundManager.h"

#include <cmath>

namespace game::cake {

void AudioMixer::Route(const std::string& parameter, engine::Ref<engine::AudioSource> source) {
    routes_.emplace(parameter, source);
    // Decibels become a linear factor: 0 gives 1, -20 gives 0.1.
    if (source) source->volume = std::pow(10.0f, GetFloat(parameter) / 20.0f);
}

void AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    values_[parameter] = decibels;
    // The formula alone would leave 0.0001 at -80, so the floor is cut to true silence.
    const float volume = decibels <= -80 ? 0.0f : std::pow(10.0f, decibels / 20.0f);
    auto [from, to] = routes_.equal_range(parameter);
    for (auto it = from; it != to; ++it)
        if (it->second) it->second->volume = volume;
}

float AudioMixer::GetFloat(const std::string& parameter) const {
    auto it = values_.find(parameter);
    return it == values_.end() ? 0.0f : it->second;
}

void SoundManager::Win() {
    if (sfxSource && winClip) sfxSource->PlayOneShot(winClip);
}

void SoundManager::Change() {
    if (sfxSource && changeIntrumentClip) sfxSource->PlayOneShot(changeIntrumentClip);
}

void SoundManager::Instrument(bool value) {
    if (!instrumentSource) return;
    // The isPlaying test lets repeated calls with true continue the sound instead of restarting
    // it.
    if (value && !instrumentSource->isPlaying()) instrumentSource->Play();
    if (!value && instrumentSource->isPlaying()) instrumentSource->Stop();
}

}  // namespace game::cake
