#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// A sound clip through the resource loader: null when `path` names no clip.
std::shared_ptr<engine::AudioClip> LoadClipResource(std::string_view path);

// The game's one sound service, on the scene object "Scripts": user-interface sounds, plain
// and positional one-shots, one looping music and one looping weather sound, each clip loaded
// from "Sounds/" + its name at every play. "SoundOpen" 1 silences every sound but the music,
// "MusicOpen" 1 the music; both are read at every play, and turning one off does not stop what
// already plays.
class SoundControl : public engine::Component {
  public:
    // The component of "Scripts" (looked up again once gone); may be null.
    static SoundControl* Instance();

    // A user-interface sound: silent with sound off and while the main screen is loaded and
    // hidden (opacity exactly 0). Never loads the main screen.
    void PlaySoundUI(std::string_view s, float pitch = 1);
    // A plain one-shot.
    void PlaySound(std::string_view s, float pitch = 1);
    // A positional sound on `target`, on that object's own player: a second one cuts the first.
    void PlaySoundGO(engine::GameObject& target, std::string_view s, float pitch = 1);
    // Replaces the background music, unless music is off (then what plays keeps playing).
    void PlaySoundBG(std::string_view s, float pitch = 1);
    void StopBG();
    bool IsBGPlaying() const;
    void SetBGPitch(float pitch);
    // Replaces the weather loop, unless sound is off.
    void PlaySoundWeatherBG(std::string_view s, float pitch = 1);
    void StopWeatherBG();
    // Stops every tracked one-shot of that clip.
    void StopSound(std::string_view s);

    // Removes the one-shot players that have finished.
    void Update() override;

    // How clips are found by resource path; the resource loader by default.
    using ClipLoader = std::function<std::shared_ptr<engine::AudioClip>(std::string_view path)>;
    ClipLoader clipLoader = LoadClipResource;

    const std::vector<engine::Ref<engine::AudioSource>>& audioSources() const {
        return audioSources_;
    }
    engine::AudioSource* BG() const { return BG_.get(); }
    engine::AudioSource* WeatherBG() const { return WeatherBG_.get(); }

    static constexpr float kUiVolume = 0.5f;

  private:
    std::shared_ptr<engine::AudioClip> Load(std::string_view s) const;
    void PlayOneShot(std::string_view s, float pitch);
    engine::AudioSource* StartLoop(std::string_view s, float pitch);

    std::vector<engine::Ref<engine::AudioSource>> audioSources_;
    engine::Ref<engine::AudioSource> BG_;
    engine::Ref<engine::AudioSource> WeatherBG_;
};

// The sound settings as stored: 1 means off.
bool SoundIsOff();
bool MusicIsOff();

}  // namespace game
