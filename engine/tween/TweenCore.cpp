/*
 * Moves a tween along its timeline and turns the time reached into eased progress. A tween on its
 * own is stepped by Advance, one inside a sequence is placed by SeekNested; both start it on first
 * use and hand over to Goto, which finds the pass, applies the value and then fires the callbacks.
 * A sequence is itself a tween whose Apply seeks its items, so sequences can nest. Callbacks may
 * kill the tween, so killed is read again before work goes on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

float TweenCore::Eased(float t) const {
    if (customEase) return customEase(t);
    return Evaluate(ease, t, overshoot);
}

float TweenCore::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
}

float TweenCore::PlacedDuration() const {
    // Inside a sequence a pass without end counts once.
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Advance(float dt) {
    if (killed || paused || complete || nested) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time left over from the delay goes into the first pass: with delay 0.5, 0.4 elapsed and
        // dt 0.2, the tween starts 0.1 in.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (killed) return;
    }
    Goto(position + dt);
}

void TweenCore::SeekNested(float t) {
    if (killed) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (t < delay) {
        if (started && position > 0) Goto(0);
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (killed) return;
    }
    Goto(t - delay);
}

void TweenCore::Goto(float pos) {
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    int passes = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
    float total = TotalDuration();
    bool done = loops >= 0 && pos >= total;
    pos = std::clamp(pos, 0.0f, done ? total : pos);

    int newLoop;
    float passT;
    if (done) {
        // At the very end the division below would name a pass too many: with duration 2 and 3
        // loops, 6 / 2 gives 3, while the last pass is 2.
        newLoop = passes - 1;
        passT = 1;
    } else if (duration <= 0) {
        newLoop = 0;
        passT = 1;
    } else {
        newLoop = static_cast<int>(std::floor(pos / duration));
        passT = (pos - newLoop * duration) / duration;
    }
    auto backwardIn = [&](int l) { return loopType == LoopType::Yoyo && l % 2 == 1; };

    if (newLoop > loop) {
        // Finish the pass we were in before starting the next one.
        Apply(Eased(backwardIn(loop) ? 0.0f : 1.0f));
        // A sequence must rewind its items here; a yoyo pass carries on from where the last one
        // ended.
        if (loopType == LoopType::Restart) BeginPass();
    } else if (newLoop < loop) {
        BeginPass();
    }
    loop = newLoop;
    position = pos;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    float t = backwardIn(newLoop) ? 1 - passT : passT;
    Apply(Eased(t));

    int nowCompleted = done ? passes : newLoop;
    // Going back lowers the count, so passes crossed again report again.
    if (nowCompleted < completedLoops) completedLoops = nowCompleted;
    while (completedLoops < nowCompleted) {
        ++completedLoops;
        if (onStepComplete) onStepComplete();
        if (killed) return;
    }
    if (onUpdate) onUpdate();
    if (killed) return;
    if (!done) {
        complete = false;
        return;
    }
    if (!complete) {
        complete = true;
        if (onComplete) onComplete();
        // A nested tween stays alive, as its sequence may rewind and replay it.
        if (autoKill && !nested) killed = true;
    }
}

void TweenCore::Restart(bool pause) {
    if (killed) return;
    delayElapsed = 0;
    complete = false;
    paused = pause;
    completedLoops = 0;
    position = 0;
    // started stays true, so the start values are kept and onStart does not run again.
    if (started && TargetAlive()) {
        BeginPass();
        loop = 0;
        ApplyStart();
    }
    loop = 0;
}

void TweenCore::Complete() {
    if (killed || complete || loops < 0) return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (killed) return;
    }
    delayElapsed = delay;
    Goto(TotalDuration());
}

bool SequenceCore::PartsAlive() const {
    // A sequence goes with the targets of its tweens, so that its callbacks never reach a
    // destroyed object.
    for (const Item& item : items) {
        if (item.tween && !item.tween->TargetAlive()) return false;
    }
    return true;
}

void SequenceCore::Add(float at, std::shared_ptr<TweenCore> tween) {
    tween->nested = true;
    tween->paused = false;
    duration = std::max(duration, at + tween->PlacedDuration());
    items.push_back({at, std::move(tween), {}, -1});
}

void SequenceCore::AddCallback(float at, std::function<void()> fn) {
    duration = std::max(duration, at);
    items.push_back({at, nullptr, std::move(fn), -1});
}

void SequenceCore::Shift(float by) {
    for (Item& item : items)
        item.at += by;
    duration += by;
    lastStart += by;
}

void SequenceCore::Apply(float eased) {
    float p = std::clamp(eased * duration, 0.0f, duration);
    // An ease or a yoyo pass can run time backward, so the direction comes from the last position
    // reached.
    if (p >= lastP_) {
        Forward(p);
    } else {
        Backward(p);
    }
    lastP_ = p;
}

void SequenceCore::Forward(float to) {
    float from = lastP_;
    // Items run in the order they were added; stable by start time.
    for (size_t i = 0; i < items.size() && !killed; ++i) {
        Item& item = items[i];
        if (!item.tween) {
            // Open at from, closed at to: a step from 1 to 2 runs a callback at 2 but not one at
            // 1, which belongs to the step before. The initial -1 lets one at 0 run.
            if (item.at > from && item.at <= to && item.callback) item.callback();
            continue;
        }
        if (to < item.at && item.lastLocal < 0) continue;
        float local = std::clamp(to - item.at, 0.0f, item.tween->PlacedDuration());
        // A finished tween is left alone, or its onUpdate would run at every step.
        if (local == item.lastLocal) continue;
        item.lastLocal = local;
        item.tween->SeekNested(local);
    }
}

void SequenceCore::Backward(float to) {
    // Last to first, so where two tweens set the same value the one added earlier writes last and
    // its start remains. Callbacks do not run backward.
    for (size_t i = items.size(); i-- > 0 && !killed;) {
        Item& item = items[i];
        if (!item.tween || item.lastLocal < 0) continue;
        float local = std::clamp(to - item.at, 0.0f, item.tween->PlacedDuration());
        if (local == item.lastLocal) continue;
        item.lastLocal = local;
        item.tween->SeekNested(local);
    }
}

void SequenceCore::BeginPass() {
    Backward(0);
    lastP_ = -1;
}

}  // namespace engine::detail
