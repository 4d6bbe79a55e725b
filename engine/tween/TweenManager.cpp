#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

int TweenManager::Attach(FrameLoop& loop) {
    return loop.AddHook(FrameLoop::Phase::Late,
                        [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::Update(float dt, float unscaledDt) {
    // Tweens made by callbacks during this step wait for the next one.
    size_t n = tweens_.size();
    // A step run from a callback of another leaves the list to the outer one.
    const bool outermost = !updating_;
    updating_ = true;
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        // Nothing leaves the list before the outermost step's erase (KillAll only marks tweens
        // while a step runs), so a plain pointer stays good through every callback.
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested) continue;
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    if (!outermost) return;
    updating_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::KillAt(size_t i, bool complete) {
    if (!complete) {
        tweens_[i]->killed = true;
        return;
    }
    // Held: its callbacks may clear the list.
    const std::shared_ptr<detail::TweenCore> t = tweens_[i];
    t->Complete();
    t->killed = true;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested || t->target != target || !t->TargetAlive()) continue;
        KillAt(i, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillId(std::string_view id, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->killed || t->nested || t->id != id) continue;
        KillAt(i, complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll() {
    for (auto& t : tweens_)
        t->killed = true;
    if (!updating_) tweens_.clear();  // else the step itself drops them
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed && !t->nested && t->TargetAlive();
    }));
}

void TweenManager::Reset() {
    KillAll();
    defaultEase_ = Ease::OutQuad;
    defaultAutoKill_ = true;
}

}  // namespace engine
