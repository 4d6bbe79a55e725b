/*
 * Advances a scene frame by frame: it reads the clock, writes the shared Time state, then runs the
 * scene's phases with the hooks of each phase between them. Elapsed time is capped and scaled, and
 * also feeds an accumulator that yields a varying number of fixed steps. The Time state is
 * process-wide and the constructor resets it, so building a second loop restarts the readings of
 * the first.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/Time.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {
    Time::Reset();
    startClock_ = lastClock_ = clock_.Seconds();
    scene_.MakeCurrent();
}

int FrameLoop::AddHook(Phase phase, Hook hook) {
    int id = nextHookId_++;
    hooks_.push_back(std::make_unique<Entry>(Entry{id, phase, std::move(hook)}));
    byPhaseStale_ = true;
    return id;
}

void FrameLoop::RemoveHook(int id) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](auto& e) { return e->id == id; });
    if (it == hooks_.end()) return;
    if (running_ > 0) removed_.push_back(std::move(*it));  // a run may still call it
    hooks_.erase(it);
    byPhaseStale_ = true;
}

void FrameLoop::RunHooks(Phase phase) {
    // Hooks may add or remove hooks; run the ones present now. The lists are rebuilt only
    // between runs, so a run walks its phase's list in place; one started while hooks changed
    // during a run collects its own.
    if (byPhaseStale_ && running_ == 0) {
        for (auto& list : byPhase_)
            list.clear();
        for (auto& e : hooks_)
            byPhase_[static_cast<size_t>(e->phase)].push_back(e.get());
        byPhaseStale_ = false;
    }
    std::vector<Entry*> local;
    const std::vector<Entry*>* list = &byPhase_[static_cast<size_t>(phase)];
    if (byPhaseStale_) {
        for (auto& e : hooks_)
            if (e->phase == phase) local.push_back(e.get());
        list = &local;
    }
    const std::vector<Entry*>& due = *list;
    ++running_;
    for (size_t i = 0; i < due.size(); ++i) {
        try {
            due[i]->hook();
        } catch (const std::exception& ex) {
            Log::Error(std::string("frame hook failed: ") + ex.what());
        }
    }
    // Only the outermost run frees removed entries, since runs further up the stack may still
    // point at them. byPhase_ may too, but RemoveHook marked it stale, so it is rebuilt before it
    // is read again.
    if (--running_ == 0) removed_.clear();
}

void FrameLoop::RunFrame() {
    Time::State& t = Time::state();
    double now = clock_.Seconds();
    // A clock that went back gives 0. After a stall of 2 s the default cap leaves 1/3 s, so at
    // scale 1 the frame runs 16 or 17 steps of 0.02 s, while realtime still advances by the full 2
    // s.
    double dt = std::clamp(now - lastClock_, 0.0, static_cast<double>(t.maximumDeltaTime));
    lastClock_ = now;

    ++t.frameCount;
    t.realtime = now - startClock_;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.deltaTime = static_cast<float>(dt * t.timeScale);
    t.unscaledTime += dt;
    t.time += dt * t.timeScale;

    scene_.MakeCurrent();
    RoutineClock routineClock{t.time, t.unscaledTime, t.frameCount};
    scene_.routines().SetClock(routineClock);

    RunHooks(Phase::Input);
    scene_.RunStarts();

    // Fixed steps catch up with scaled time; a tiny tolerance keeps 0.02 s frames at one step.
    fixedAccumulator_ += dt * t.timeScale;
    lastFixedSteps_ = 0;
    const double step = t.fixedDeltaTime;
    // With steps of 0.02 s, a scaled 0.05 s runs two and carries 0.01 s over to the next frame.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        scene_.RunFixedUpdate();
        RunHooks(Phase::FixedStep);
        t.inFixedStep = false;
        ++lastFixedSteps_;
    }
    // The tolerance can let the last subtraction end just below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    scene_.RunUpdate();
    routineClock = {t.time, t.unscaledTime, t.frameCount};
    scene_.RunRoutines(routineClock);
    scene_.RunLateUpdate();
    RunHooks(Phase::Late);
    scene_.RunDestroys();
    RunHooks(Phase::EndOfFrame);
    RunHooks(Phase::Render);
    FrameEnd::Run();
}

void FrameLoop::RunFrames(long count) {
    for (long i = 0; i < count; ++i)
        RunFrame();
}

void FrameLoop::StepManual(ManualClock& clock, double dt) {
    clock.Advance(dt);
    RunFrame();
}

}  // namespace engine
