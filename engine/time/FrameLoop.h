#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

// Runs frames of a scene in a fixed order:
//   input hooks; first frames (Start); 0..n fixed steps (FixedUpdate, then the fixed-step hooks:
//   physics and contacts); Update; routines; LateUpdate; late hooks (tweens); deferred destroys;
//   end-of-frame hooks (the store's commit); render hooks; the work queued for the end of the
//   frame (FrameEnd), which so sees the frame drawn.
// Fixed steps come from scaled time, so none run at time scale 0.
class FrameLoop {
  public:
    enum class Phase { Input, FixedStep, Late, EndOfFrame, Render };
    using Hook = std::function<void()>;

    FrameLoop(Scene& scene, Clock& clock);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    Scene& scene() { return scene_; }
    Clock& clock() { return clock_; }

    // Hooks run in the order they were added within their phase. Returns an id for RemoveHook.
    int AddHook(Phase phase, Hook hook);
    void RemoveHook(int id);

    void RunFrame();
    void RunFrames(long count);
    // For a manual clock: advances it by `dt` and runs one frame.
    void StepManual(ManualClock& clock, double dt);

    // Fixed steps the last frame ran.
    int lastFixedSteps() const { return lastFixedSteps_; }

  private:
    void RunHooks(Phase phase);

    Scene& scene_;
    Clock& clock_;
    struct Entry {
        int id;
        Phase phase;
        Hook hook;
    };
    // Entries stay where they are while hooks run (one removed meanwhile is freed afterwards),
    // so that a run calls them in place instead of copying them.
    std::vector<std::unique_ptr<Entry>> hooks_;
    std::vector<std::unique_ptr<Entry>> removed_;
    // The hooks of each phase in order, rebuilt after hooks came or went: a frame runs every
    // phase, and hooks rarely change.
    static constexpr size_t kPhases = static_cast<size_t>(Phase::Render) + 1;
    std::vector<Entry*> byPhase_[kPhases];
    bool byPhaseStale_ = false;
    int running_ = 0;
    int nextHookId_ = 1;
    double lastClock_ = 0;
    double startClock_ = 0;
    double fixedAccumulator_ = 0;
    int lastFixedSteps_ = 0;
};

}  // namespace engine
