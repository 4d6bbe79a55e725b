#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class FrameLoop;

// Runs every live tween once per frame, in order of creation. The one instance serves the whole
// game; the frame loop's late step drives it once Attach has been called:
//   TweenManager::Instance().Attach(loop);
class TweenManager {
  public:
    static TweenManager& Instance();

    // Adds a late hook that runs Update with the frame's scaled and unscaled steps.
    int Attach(FrameLoop& loop);
    void Update(float deltaTime, float unscaledDeltaTime);

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Kills the tweens whose target is exactly `target`; returns how many.
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    void KillAll();
    // Tweens neither killed nor dropped (paused and finished-but-kept ones included).
    int ActiveCount() const;

    // Defaults given to new tweens: the project's settings.
    Ease defaultEase() const { return defaultEase_; }
    void setDefaultEase(Ease e) { defaultEase_ = e; }
    bool defaultAutoKill() const { return defaultAutoKill_; }
    void setDefaultAutoKill(bool on) { defaultAutoKill_ = on; }
    // Room for that many tweens up front; it changes no behaviour.
    void SetCapacity(int tweens) { tweens_.reserve(tweens > 0 ? static_cast<size_t>(tweens) : 0); }
    // Back to the shipped defaults, with no tweens (tests).
    void Reset();

  private:
    void KillAt(size_t index, bool complete);

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
    bool defaultAutoKill_ = true;
    bool updating_ = false;
};

}  // namespace engine
