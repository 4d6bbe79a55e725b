#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine::contract {

// A component that notes each of its steps as "<tag>.<Step>" and may run an action inside one,
// which is how these tests reach into the middle of a step.
class Probe : public Component {
  public:
    using Action = std::function<void(Probe&)>;
    Probe(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(tag) {}

    Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onDisable, onDestroy;

    void Awake() override { Step("Awake", onAwake); }
    void OnEnable() override { Step("OnEnable", onEnable); }
    void Start() override { Step("Start", onStart); }
    void FixedUpdate() override { Step("FixedUpdate", onFixedUpdate); }
    void Update() override { Step("Update", onUpdate); }
    void LateUpdate() override { journal_.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { Step("OnDisable", onDisable); }
    void OnDestroy() override { Step("OnDestroy", onDestroy); }

    const std::string& tag() const { return tag_; }
    std::vector<std::string>& journal() { return journal_; }

  private:
    void Step(const char* step, const Action& action) {
        journal_.push_back(tag_ + "." + step);
        if (action) action(*this);
    }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// A scene driven by a manual clock, one frame per call; the time state starts fresh.
class ContractWorld {
  public:
    ContractWorld() = default;
    ~ContractWorld() { Time::Reset(); }

    void Frame(double dt = 0.02) { loop.StepManual(clock, dt); }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    Probe& AddProbe(GameObject& object, std::string tag) {
        return object.AddComponent<Probe>(journal, std::move(tag));
    }
    // The journal since the last call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
};

}  // namespace engine::contract
