// A scene changed at random from inside its own steps: objects and components created,
// destroyed (deferred and at once), switched on and off, moved in the hierarchy, the scene
// reloaded. Whatever happens, a step reaches only a live, started, active and enabled
// component, each walk visits components in creation order and at most once, Start comes
// before any other frame step, and a walk misses no component that is started, active and
// enabled when its turn comes (between two visits no step runs, so the state seen at the
// second visit is the state the ones between had at their turn). Run under the sanitizers, a
// stale entry in the scene's bookkeeping shows as a use after free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct Churn;

// Creation numbers of the components, as the tests see them.
class Numbered : public Component {
  public:
    Numbered(Churn& churn, int id) : churn_(churn), id_(id) {}
    int id() const { return id_; }
    // Whether its type has the frame step.
    virtual bool Takes(const std::string& step) const = 0;

  protected:
    void Note(const char* step);
    void MaybeAct();
    Churn& churn_;
    int id_;
};

// Has every step, and acts on the scene in some of them.
class Actor : public Numbered {
  public:
    using Numbered::Numbered;
    bool Takes(const std::string&) const override { return true; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        MaybeAct();
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        MaybeAct();
    }
    void Update() override {
        Note("Update");
        MaybeAct();
    }
    void LateUpdate() override {
        Note("LateUpdate");
        MaybeAct();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Only an every-frame step.
class Ticker : public Numbered {
  public:
    using Numbered::Numbered;
    bool Takes(const std::string& step) const override { return step == "Update"; }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        MaybeAct();
    }
    void OnDestroy() override { Note("OnDestroy"); }
};

// No frame steps at all.
class Quiet : public Numbered {
  public:
    using Numbered::Numbered;
    bool Takes(const std::string&) const override { return false; }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Churn {
    explicit Churn(unsigned seed) : random(seed) {
        scene.SetBuilder([this](Scene& s) {
            for (int i = 0; i < 4; ++i)
                Populate(s.CreateObject("built" + std::to_string(i)));
        });
        loop.AddHook(FrameLoop::Phase::FixedStep, [this] {
            EndWalk("FixedUpdate");
            walk.clear();
        });
        // Nothing runs between the walks of Update and LateUpdate but routines (none here).
        loop.AddHook(FrameLoop::Phase::Late, [this] {
            if (walk.empty()) EndWalk("Update");
            EndWalk(walk == "Update" ? "Update" : "LateUpdate");
        });
    }

    // A component of the creation numbers [from, to) that `step` should have visited.
    void CheckMissed(const std::string& step, int from, int to) {
        for (int id = std::max(from, 0); id < to && id < static_cast<int>(components.size());
             ++id) {
            auto* n = dynamic_cast<Numbered*>(components[static_cast<size_t>(id)].get());
            if (n && n->Takes(step) && started[id] && n->isActiveAndEnabled())
                faults.push_back("frame " + std::to_string(frames) + ": " + std::to_string(id) +
                                 " missed by " + step);
        }
    }
    // The rest of a walk, after its last visit (all of it when it visited nobody).
    void EndWalk(const std::string& step) {
        CheckMissed(step, walk == step ? lastInWalk + 1 : 0, nextId);
    }
    ~Churn() { Time::Reset(); }

    int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    template <typename T>
    T* Pick(std::vector<Ref<T>>& refs) {
        if (refs.empty()) return nullptr;
        return refs[static_cast<size_t>(Draw(static_cast<int>(refs.size())))].get();
    }

    void AddSome(GameObject& o) {
        int id = nextId++;
        Component* c = nullptr;
        switch (Draw(3)) {
            case 0:
                c = &o.AddComponent<Actor>(*this, id);
                break;
            case 1:
                c = &o.AddComponent<Ticker>(*this, id);
                break;
            default:
                c = &o.AddComponent<Quiet>(*this, id);
                break;
        }
        components.emplace_back(c);
    }

    void Populate(GameObject& o) {
        objects.emplace_back(&o);
        if (Draw(4) == 0) o.SetActive(false);
        for (int i = Draw(3) + 1; i > 0; --i)
            AddSome(o);
    }

    // One random change of the scene, from inside a step of `self`.
    void Act(Component& self) {
        if (Draw(3) != 0) return;
        GameObject* o = Pick(objects);
        Component* c = Pick(components);
        switch (Draw(14)) {
            case 0:
            case 12:
                Populate(o ? o->AddChild("child") : scene.CreateObject("root"));
                break;
            case 1:
            case 13:
                if (o) AddSome(*o);
                break;
            case 2:
            case 3:
                if (o) o->SetActive(!o->activeSelf());
                break;
            case 4:
                if (c) c->setEnabled(!c->enabled());
                break;
            case 5:
                if (o) scene.Destroy(*o);
                break;
            case 6:
                if (o && Draw(2) == 0) scene.DestroyImmediate(*o);
                break;
            case 7:
                if (c) scene.Destroy(*c);
                break;
            case 8:
                if (c && Draw(2) == 0) scene.DestroyImmediate(*c);
                break;
            case 9:
                if (o) {
                    GameObject* parent = Pick(objects);
                    if (parent != o && (!parent || !parent->transform().IsChildOf(o->transform())))
                        o->transform().SetParent(parent ? &parent->transform() : nullptr);
                }
                break;
            case 10:
                if (Draw(40) == 0) scene.RequestReload();
                break;
            default:
                // The acting component switches itself off and on in one call.
                self.gameObject().SetActive(false);
                if (Ref<Component>(&self)) self.gameObject().SetActive(true);
                break;
        }
    }

    // 0 to 2 physics steps a frame; each step's walk is a walk of its own.
    void Frame() {
        // A scene gone quiet (every object destroyed or switched off) is livened up again.
        int live = 0;
        for (auto& ref : objects)
            live += ref && ref->activeInHierarchy() ? 1 : 0;
        if (live < 10) Populate(scene.CreateObject("root"));
        walk.clear();
        loop.StepManual(clock, 0.01 * (1 + Draw(4)));
        ++frames;
    }

    std::mt19937 random;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    int nextId = 0;
    int frames = 0;
    std::vector<std::string> journal;
    std::vector<std::string> faults;
    std::map<int, bool> started;
    std::map<int, bool> destroyed;
    // The step being walked and the last component it visited.
    std::string walk;
    int lastInWalk = -1;
    // Last, so that the scene's destruction steps still find the journal.
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
};

void Numbered::Note(const char* step) {
    std::string s = step;
    churn_.journal.push_back(std::to_string(id_) + "." + s);
    auto fault = [&](const std::string& what) {
        churn_.faults.push_back("frame " + std::to_string(churn_.frames) + ": " +
                                std::to_string(id_) + "." + s + " " + what);
    };
    if (churn_.destroyed[id_]) fault("after OnDestroy");
    if (s == "OnDestroy") churn_.destroyed[id_] = true;
    if (s == "Start") {
        if (churn_.started[id_]) fault("twice");
        churn_.started[id_] = true;
    }
    bool frameStep = s == "FixedUpdate" || s == "Update" || s == "LateUpdate";
    if (s == "Start" || frameStep) {
        if (!isActiveAndEnabled()) fault("while not active and enabled");
    }
    if (!frameStep) return;
    if (!churn_.started[id_]) fault("before Start");
    // Each walk is one step's pass over the scene: creation order, nobody twice, nobody missed.
    if (s == churn_.walk && id_ <= churn_.lastInWalk)
        fault("out of creation order after " + std::to_string(churn_.lastInWalk));
    if (s == "LateUpdate" && churn_.walk != "LateUpdate") {
        if (churn_.walk.empty()) churn_.CheckMissed("Update", 0, churn_.nextId);
        if (churn_.walk == "Update") churn_.EndWalk("Update");
    }
    churn_.CheckMissed(s, s == churn_.walk ? churn_.lastInWalk + 1 : 0, id_);
    churn_.walk = s;
    churn_.lastInWalk = id_;
}

void Numbered::MaybeAct() {
    churn_.Act(*this);
}

TEST(SceneChurn, StepsReachOnlyLiveStartedActiveComponentsInCreationOrder) {
    LogCapture quiet;  // re-parenting under a descendant and the like are refused in the log
    // SCENE_CHURN_SEEDS=N runs more seeds than the 24 of every run.
    const char* seeds = std::getenv("SCENE_CHURN_SEEDS");
    const unsigned last = seeds ? static_cast<unsigned>(std::atoi(seeds)) : 24;
    for (unsigned seed = 1; seed <= last; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Churn churn(seed);
        churn.scene.Build();
        for (int i = 0; i < 6; ++i)
            churn.Populate(churn.scene.CreateObject("root"));
        for (int f = 0; f < 150; ++f)
            churn.Frame();
        EXPECT_TRUE(churn.faults.empty())
            << churn.faults.size() << " faults, first: " << churn.faults.front();
        EXPECT_GT(churn.journal.size(), 1000u);
        if (const char* dump = std::getenv("SCENE_CHURN_DUMP")) {
            std::FILE* f = std::fopen((std::string(dump) + std::to_string(seed)).c_str(), "w");
            for (auto& line : churn.journal)
                std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

}  // namespace
}  // namespace engine
