#pragma once

// The machinery behind the Tween and Sequence handles; game code uses those.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // What every step reads comes first, on as few cache lines as can be: the manager steps
    // every tween of every frame, and most of them do little else.
    // State.
    bool killed = false;
    bool paused = false;
    bool complete = false;
    bool started = false;  // start values taken
    bool nested = false;   // driven by a sequence
    // Settings.
    bool unscaled = false;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float duration = 0;  // one pass
    float delay = 0;
    float delayElapsed = 0;
    float position = 0;  // seconds into the passes
    int loops = 1;       // passes; -1 without end
    int completedLoops = 0;
    int loop = 0;
    float overshoot = kBackOvershoot;
    std::shared_ptr<LifeToken> life;  // the tween dies silently with it
    std::function<float(float)> customEase;
    std::function<void()> onUpdate, onStepComplete, onStart, onComplete;
    std::string id;
    const void* target = nullptr;  // what kill-by-target matches

    bool TargetAlive() const {
        if (life && !life->alive) return false;
        return !hasParts_ || PartsAlive();
    }
    float Eased(float t) const;
    float TotalDuration() const;   // passes only; infinite without end
    float PlacedDuration() const;  // delay and passes, as a sequence places it

    // A frame of `dt` seconds on its own clock.
    void Advance(float dt);
    // Inside a sequence: `t` seconds since its place on the sequence's timeline.
    void SeekNested(float t);
    void Goto(float pos);
    void Restart(bool paused);
    void Complete();

  protected:
    // A tween made of others (a sequence) lives only while they do.
    bool hasParts_ = false;
    virtual bool PartsAlive() const { return true; }
    virtual void Startup() {}
    // Progress through the current pass, after easing.
    virtual void Apply(float eased) = 0;
    // A new pass begins (restart loops, or a jump back).
    virtual void BeginPass() {}
    // Shows the start of the first pass (a restart).
    virtual void ApplyStart() { Apply(Eased(0)); }
};

// Ends exactly on the end value (an alpha tweened to 1 reads back 1).
template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return t == 1 ? b : a + (b - a) * t;
}
template <>
inline Color Lerp(const Color& a, const Color& b, float t) {
    return t == 1 ? b : Color::Lerp(a, b, t);
}

template <typename T>
class ValueCore : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{}, to{};
    bool fromGiven = false;

  protected:
    void Startup() override {
        if (!fromGiven && getter) from = getter();
    }
    void Apply(float eased) override {
        if (setter) setter(Lerp(from, to, eased));
    }
};

class SequenceCore : public TweenCore {
  public:
    struct Item {
        float at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        float lastLocal = -1;  // never reached
    };
    std::vector<Item> items;
    float lastStart = 0;  // where the last appended item began (for Join)

    SequenceCore() { hasParts_ = true; }
    void Add(float at, std::shared_ptr<TweenCore> tween);
    void AddCallback(float at, std::function<void()> fn);
    void Shift(float by);

  protected:
    bool PartsAlive() const override;
    void Apply(float eased) override;
    void BeginPass() override;
    void ApplyStart() override {}

  private:
    void Forward(float to);
    void Backward(float to);
    float lastP_ = -1;
};

}  // namespace detail
}  // namespace engine
