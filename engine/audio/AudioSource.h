#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// The ears of 3D sounds: the first active and enabled listener in the scene. Without one, 3D
// sounds play as plain ones.
class AudioListener : public Component {
  public:
    ~AudioListener() override;
    // The first active and enabled listener of `scene`, in creation order; null when none.
    // Listeners keep a list of themselves while enabled, so that a 3D sound finds its ears
    // without walking the scene.
    static AudioListener* Find(Scene* scene);

    void OnEnable() override;
    void OnDisable() override;
};

// A sound player on a scene object. 2D (spatialBlend 0) plays at its volume; 3D (spatialBlend 1)
// also fades with the distance to the listener: full up to minDistance, then
// minDistance / distance, no quieter than at maxDistance; and pans to the listener's side.
// Disabling or destroying the source stops it.
class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // kept and recorded; the mixer backend plays every clip at its own pitch
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    // Starts the clip from its beginning (cutting what this source played before).
    void Play();
    void Stop();
    bool isPlaying() const;
    // A sound of its own beside what Play plays, at volume * volumeScale; not stopped by Stop.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    // The gain and pan the source has now (volume, mute, master volume and distance).
    VoiceParams CurrentParams() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    // spatialBlend within 0..1: 0 for a plain (2D) sound.
    float Blend() const { return std::clamp(spatialBlend, 0.0f, 1.0f); }
    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
    VoiceParams pushed_;
    uint64_t pushedMix_ = 0;
    // What the parameters of a plain (2D) sound were last worked out from, while they stand
    // for the pushed ones.
    struct PlainInputs {
        float volume, pitch;
        bool mute, loop;
        uint64_t mix;
        bool operator==(const PlainInputs&) const = default;
    };
    std::optional<PlainInputs> pushedPlain_;
};

}  // namespace engine
