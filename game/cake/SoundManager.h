#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/cake/Singleton.h"

namespace game::cake {

// The mini-game's mixer: named volume parameters in decibels (0 full, -80 silent) that set the
// volume of the sources routed to them.
class AudioMixer {
  public:
    void Route(const std::string& parameter, engine::Ref<engine::AudioSource> source);
    void SetFloat(const std::string& parameter, float decibels);
    // 0 for a parameter never set.
    float GetFloat(const std::string& parameter) const;

  private:
    std::map<std::string, float> values_;
    std::multimap<std::string, engine::Ref<engine::AudioSource>> routes_;
};

// The mini-game's sounds: the one-shots of the win and the tool change, and the looping tool
// sound while the tool touches the cake.
class SoundManager : public Singleton<SoundManager> {
  public:
    engine::Ref<engine::AudioSource> sfxSource, instrumentSource;
    std::shared_ptr<AudioMixer> mainMixer = std::make_shared<AudioMixer>();
    std::shared_ptr<engine::AudioClip> winClip, changeIntrumentClip;

    void Win();
    void Change();
    // Starts the tool sound when `value` and it is not playing; stops it when not `value`.
    void Instrument(bool value);
};

}  // namespace game::cake
