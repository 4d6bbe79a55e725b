#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

enum class RotateMode {
    Fast,           // each angle the short way (at most 180 degrees)
    FastBeyond360,  // to the exact angles given, full turns included
};

// The settings and controls shared by tweens and sequences. Every call on an empty handle, or
// on a tween that was killed, does nothing.
template <typename Self>
class TweenControls {
  public:
    Self& SetEase(Ease e) {
        if (core_) core_->ease = e, core_->customEase = nullptr;
        return self();
    }
    // Back curves with another overshoot (1.7 for a car's yaw turn).
    Self& SetEase(Ease e, float overshoot) {
        if (core_) core_->ease = e, core_->overshoot = overshoot, core_->customEase = nullptr;
        return self();
    }
    // A custom curve: progress 0..1 to eased progress.
    Self& SetEase(std::function<float(float)> curve) {
        if (core_) core_->customEase = std::move(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        if (core_) core_->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // Passes to play (-1: without end); a yo-yo pass runs back what the last one ran.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (core_) core_->loops = loops == 0 ? 1 : loops, core_->loopType = type;
        return self();
    }
    // On the unscaled clock it runs on while the time scale is 0.
    Self& SetUpdate(bool unscaled) {
        if (core_) core_->unscaled = unscaled;
        return self();
    }
    // Kept after completion (to restart later) when off.
    Self& SetAutoKill(bool on) {
        if (core_) core_->autoKill = on;
        return self();
    }
    Self& SetId(std::string id) {
        if (core_) core_->id = std::move(id);
        return self();
    }
    // Ties the tween to an object: it is dropped silently once that object is destroyed, and
    // Kill(object) reaches it.
    Self& SetLink(const Component& c);
    Self& SetLink(const GameObject& g);
    Self& OnStart(std::function<void()> fn) {
        if (core_) core_->onStart = std::move(fn);
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) {
        if (core_) core_->onUpdate = std::move(fn);
        return self();
    }
    Self& OnStepComplete(std::function<void()> fn) {
        if (core_) core_->onStepComplete = std::move(fn);
        return self();
    }
    // After the last pass; never after a kill.
    Self& OnComplete(std::function<void()> fn) {
        if (core_) core_->onComplete = std::move(fn);
        return self();
    }

    // Stops for good without completing (no completion callback); with `complete` it first
    // jumps to the end and completes.
    void Kill(bool complete = false) {
        if (!core_) return;
        if (complete) core_->Complete();
        core_->killed = true;
    }
    void Pause() {
        if (core_) core_->paused = true;
    }
    void Play() {
        if (core_) core_->paused = false;
    }
    // Back to the start (and its delay), playing.
    void Restart() {
        if (core_) core_->Restart(false);
    }
    // Back to the start, paused.
    void Rewind() {
        if (core_) core_->Restart(true);
    }
    // Jumps to the end and completes.
    void Complete() {
        if (core_) core_->Complete();
    }

    bool IsActive() const { return core_ && !core_->killed && core_->TargetAlive(); }
    bool IsPlaying() const { return IsActive() && !core_->paused && !core_->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    float Elapsed() const { return core_ ? core_->position : 0; }
    float Duration() const { return core_ ? core_->duration : 0; }
    int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
    explicit operator bool() const { return core_ != nullptr; }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<detail::TweenCore> core_;
};

// A value moving from where it is to an end over time, on a frame clock. Made by the factories
// below, run by the TweenManager from the next tween step on (the frame loop's late step), in
// order of creation. The start is read when the tween starts, after its delay.
//   Tween::Scale(panel, 1, 0.2f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(done);
// A tween on an object dies silently (callbacks included) once that object is destroyed, and
// runs on while it is inactive.
class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) { core_ = std::move(core); }

    // Transforms (targets of Kill(transform)).
    static Tween Move(Transform& t, Vector3 to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    static Tween Rotate(Transform& t, Vector3 eulerTo, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Vector3 eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Rectangles (their object's Transform is the target).
    static Tween AnchorPos(RectTransform& rt, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform& rt, float to, float duration);
    static Tween AnchorPosY(RectTransform& rt, float to, float duration);
    static Tween SizeDelta(RectTransform& rt, Vector2 to, float duration);
    // Graphics (images, texts) and canvas groups.
    static Tween Fade(Graphic& g, float alpha, float duration);
    static Tween Fade(CanvasGroup& g, float alpha, float duration);
    static Tween ColorTo(Graphic& g, Color to, float duration);
    static Tween Fill(Image& image, float amount, float duration);
    // Plain values; tie them to their owner with SetLink.
    static Tween Value(float from, float to, float duration, std::function<void(float)> set);
    static Tween Value(Vector2 from, Vector2 to, float duration,
                       std::function<void(const Vector2&)> set);
    static Tween Value(Vector3 from, Vector3 to, float duration,
                       std::function<void(const Vector3&)> set);
    static Tween Value(Color from, Color to, float duration, std::function<void(const Color&)> set);
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                    Vector3 to, float duration);
    static Tween To(std::function<Color()> get, std::function<void(const Color&)> set, Color to,
                    float duration);

    // Kills every tween of exactly this target (not those of its children or of other
    // components of its object), without completing them. Returns how many.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const RectTransform& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static int Kill(const GameObject& target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    using TweenControls<Tween>::Kill;
};

// Tweens, pauses and callbacks on one timeline, played as one tween (default ease Linear).
// Tweens added to a sequence leave the manager's own list; the sequence drives them.
class Sequence : public TweenControls<Sequence> {
  public:
    // A new empty sequence, started by the next tween step.
    static Sequence Create();

    Sequence& Append(const Tween& t);
    Sequence& Append(const Sequence& s);
    // Starts together with the last appended (or joined) item.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  private:
    detail::SequenceCore& seq() const;
    bool Editable(const std::shared_ptr<detail::TweenCore>& child) const;
};

}  // namespace engine
