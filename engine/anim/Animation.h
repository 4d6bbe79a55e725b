#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays keyframed clips on the objects below its own, one clip at a time, on scaled time
// (a time scale of 0 holds the pose). Play poses the clip's first frame at once; every
// frame's Update advances it. A clip that does not loop stops on its last pose; a stopped
// clip keeps the pose it reached. Objects a track names but that are missing are skipped.
class Animation : public Component {
  public:
    // Adds (or replaces) the clip of that name.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;

    // Starts the clip from its beginning; false (and a log line) for an unknown clip.
    bool Play(std::string_view name);
    // Stops whatever plays, or only the named clip.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the clip that plays (0 when none plays).
    float time() const { return playing_ ? time_ : 0; }

    void Update() override;

  private:
    void Sample(const AnimationClip& clip, float time);

    std::vector<AnimationClip> clips_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
};

}  // namespace engine
