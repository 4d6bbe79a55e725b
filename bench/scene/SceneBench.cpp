#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// A plain every-frame behaviour: turns its object a little.
class Spinner : public Component {
  public:
    void Update() override { transform().Rotate({0, 90 * Time::deltaTime(), 0}); }
};

// Counts in its every-frame step and physics step, like a timer or a controller.
class Ticker : public Component {
  public:
    void FixedUpdate() override { ++fixed; }
    void Update() override { elapsed += Time::deltaTime(); }
    int fixed = 0;
    double elapsed = 0;
};

// Runs a routine for ever: a blink that waits a frame, or a pulse that waits scaled seconds.
class Blinker : public Component {
  public:
    explicit Blinker(bool timed) : timed_(timed) {}
    void Start() override { StartCoroutine("Blink", Blink()); }
    Routine Blink() {
        for (;;) {
            ++blinks;
            if (timed_) {
                co_await wait::Seconds(0.05);
            } else {
                co_await wait::NextFrame();
            }
        }
    }
    int blinks = 0;

  private:
    bool timed_;
};

// 1000 components on 250 objects under 25 roots; 50 of them run a routine, half of those on
// timed waits.
void BM_FrameOf1000Components(benchmark::State& state) {
    Scene scene;
    ManualClock clock;
    FrameLoop loop(scene, clock);
    int made = 0;
    for (int r = 0; r < 25; ++r) {
        GameObject& root = scene.CreateObject("root" + std::to_string(r));
        for (int i = 0; i < 10; ++i) {
            GameObject& o = root.AddChild("o" + std::to_string(i));
            o.AddComponent<Spinner>();
            o.AddComponent<Ticker>();
            o.AddComponent<Spinner>();
            if (made % 5 == 0) {
                o.AddComponent<Blinker>(made % 10 == 0);
            } else {
                o.AddComponent<Ticker>();
            }
            made += 2;
        }
    }
    loop.StepManual(clock, 1.0 / 60);  // first frames
    for (auto _ : state) {
        loop.StepManual(clock, 1.0 / 60);
    }
    state.counters["routines"] = static_cast<double>(scene.routines().size());
    Time::Reset();
}
BENCHMARK(BM_FrameOf1000Components);

// 100 objects, each with a child and three components, destroyed at the end of a frame.
void BM_DeferredDestroyOf100Objects(benchmark::State& state) {
    Scene scene;
    std::vector<GameObject*> doomed;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& parent = scene.CreateObject("grid");
        doomed.clear();
        for (int i = 0; i < 100; ++i) {
            GameObject& o = parent.AddChild("view" + std::to_string(i));
            o.AddComponent<Spinner>();
            Blinker& b = o.AddComponent<Blinker>(false);
            b.StartCoroutine("Blink", b.Blink());
            o.AddChild("badge").AddComponent<Ticker>();
            doomed.push_back(&o);
        }
        state.ResumeTiming();
        for (GameObject* o : doomed)
            scene.Destroy(*o);
        scene.RunDestroys();
        benchmark::DoNotOptimize(parent.transform().childCount());
        state.PauseTiming();
        scene.DestroyImmediate(parent);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeferredDestroyOf100Objects);

}  // namespace
}  // namespace engine
