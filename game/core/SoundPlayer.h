#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// Stand-in for the engine's sound player and clip: the settings a player carries and whether
// it is playing, with a clip's length deciding when a one-shot ends. Playback advances on the
// unscaled clock by the pitch.
struct SoundClip {
    std::string name;
    float length = 1;  // seconds
};

// Loads a clip by resource path ("Sounds/" + name); empty when there is no such clip.
using ClipLoader = std::function<std::optional<SoundClip>(std::string_view path)>;

// Looks for "<path>.ogg" or "<path>.wav" under the data folder.
std::optional<SoundClip> LoadClipFromData(std::string_view path);

class SoundPlayer : public engine::Component {
  public:
    std::optional<SoundClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  // 0 plain, 1 fully positional
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // Plays started, for tests and the mixer.
    int plays() const { return plays_; }

    void Update() override;

  private:
    bool playing_ = false;
    float time_ = 0;
    int plays_ = 0;
};

}  // namespace game
