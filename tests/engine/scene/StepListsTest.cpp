// The scene's lists of the components that take each frame step, changed from inside each
// step: the component changed takes the step exactly when a walk over every component would
// have given it (active and enabled when its turn comes), never twice in one walk and never
// after it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "tests/engine/scene/Recorder.h"

namespace engine {
namespace {

using testing::Recorder;

// Runs `action` once, in the first `step` it takes.
class Actor : public Component {
  public:
    std::string step;
    std::function<void()> action;
    void FixedUpdate() override { Run("FixedUpdate"); }
    void Update() override { Run("Update"); }
    void LateUpdate() override { Run("LateUpdate"); }

  private:
    void Run(const char* now) {
        if (now == step && action) std::exchange(action, nullptr)();
    }
};

// Adds a Recorder to its object in its creation step.
class AddsInAwake : public Component {
  public:
    AddsInAwake(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void Awake() override { gameObject().AddComponent<Recorder>(journal_, tag_); }

  private:
    std::vector<std::string>& journal_;
    std::string tag_;
};

// In creation order: "early" (before the actor), the actor, and "late" (after it), each on an
// object of its own under a parent; the actor changes one of them in one of the three steps.
struct StepWorld {
    std::vector<std::string> journal;  // first: the scene's destruction steps still write here
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
    GameObject& earlyParent = scene.CreateObject("EarlyParent");
    GameObject& early = scene.CreateObject("Early", &earlyParent.transform());
    Recorder& earlyRec = early.AddComponent<Recorder>(journal, "early");
    Actor& actor = scene.CreateObject("Actor").AddComponent<Actor>();
    GameObject& lateParent = scene.CreateObject("LateParent");
    GameObject& late = scene.CreateObject("Late", &lateParent.transform());
    Recorder& lateRec = late.AddComponent<Recorder>(journal, "late");
    GameObject& shelf = Shelf();

    GameObject& Shelf() {
        GameObject& s = scene.CreateObject("Shelf");
        s.SetActive(false);
        return s;
    }
    ~StepWorld() { Time::Reset(); }
    // One frame of one fixed step; the journal of the frame.
    std::vector<std::string> Frame() {
        journal.clear();
        loop.StepManual(clock, 0.02);
        return journal;
    }
};

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

TEST(StepLists, AComponentChangedInAStepTakesEachStepExactlyAsAFullWalkWouldGiveIt) {
    struct Case {
        const char* what;
        // Set up before the frame (a component switched off first), then the change.
        std::function<void(StepWorld&)> before, change;
        const char* tag;  // whose steps are counted
        // How often it takes the changing step in that frame, and each step in the next.
        int now, next;
    };
    auto off = [](Recorder& r) { r.setEnabled(false); };
    const std::vector<Case> cases = {
        {"a later one switched off", nullptr, [&](StepWorld& w) { off(w.lateRec); }, "late", 0, 0},
        {"a later one switched off and on in one call", nullptr,
         [&](StepWorld& w) {
             off(w.lateRec);
             w.lateRec.setEnabled(true);
         },
         "late", 1, 1},
        {"a later one switched on", [&](StepWorld& w) { off(w.lateRec); },
         [](StepWorld& w) { w.lateRec.setEnabled(true); }, "late", 1, 1},
        {"an earlier one switched on", [&](StepWorld& w) { off(w.earlyRec); },
         [](StepWorld& w) { w.earlyRec.setEnabled(true); }, "early", 0, 1},
        {"an earlier one switched off and on again", nullptr,
         [&](StepWorld& w) {
             off(w.earlyRec);
             w.earlyRec.setEnabled(true);
         },
         "early", 1, 1},
        {"a later one destroyed at once", nullptr,
         [](StepWorld& w) { w.scene.DestroyImmediate(w.late); }, "late", 0, 0},
        {"a later one destroyed at the end of the frame", nullptr,
         [](StepWorld& w) { w.scene.Destroy(w.late); }, "late", 1, 0},
        {"a later one's parent switched off", nullptr,
         [](StepWorld& w) { w.lateParent.SetActive(false); }, "late", 0, 0},
        {"a later one's parent switched off and on in one call", nullptr,
         [](StepWorld& w) {
             w.lateParent.SetActive(false);
             w.lateParent.SetActive(true);
         },
         "late", 1, 1},
        {"a later one's parent switched back on",
         [](StepWorld& w) { w.lateParent.SetActive(false); },
         [](StepWorld& w) { w.lateParent.SetActive(true); }, "late", 1, 1},
        {"a later one moved under a switched-off object", nullptr,
         [](StepWorld& w) { w.late.transform().SetParent(&w.shelf.transform()); }, "late", 0, 0},
        {"a later one moved off the shelf again",
         [](StepWorld& w) { w.late.transform().SetParent(&w.shelf.transform()); },
         [](StepWorld& w) { w.late.transform().SetParent(nullptr); }, "late", 1, 1},
        {"a new object whose creation step adds a component", nullptr,
         [](StepWorld& w) {
             w.scene.CreateObject("New").AddComponent<AddsInAwake>(w.journal, "added");
         },
         "added", 0, 1},
    };
    for (const char* step : {"FixedUpdate", "Update", "LateUpdate"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + step);
            StepWorld w;
            w.Frame();  // every first frame done
            if (c.before) c.before(w);
            w.actor.step = step;
            w.actor.action = [&] { c.change(w); };
            const std::string entry = std::string(c.tag) + "." + step;
            std::vector<std::string> now = w.Frame();
            EXPECT_EQ(Count(now, entry), c.now);
            std::vector<std::string> next = w.Frame();
            for (const char* s : {"FixedUpdate", "Update", "LateUpdate"})
                EXPECT_EQ(Count(next, std::string(c.tag) + "." + s), c.next) << s;
            // Gone means gone: nothing after the destruction step.
            auto gone = std::find(now.begin(), now.end(), std::string(c.tag) + ".OnDestroy");
            if (gone != now.end()) {
                EXPECT_TRUE(std::none_of(gone + 1, now.end(), [&](const std::string& e) {
                    return e.rfind(std::string(c.tag) + ".", 0) == 0;
                }));
                EXPECT_EQ(Count(next, std::string(c.tag) + "." + step), 0);
            }
        }
    }
}

// Takes only the physics step; the class below adds the every-frame step on top.
class FixedOnly : public Component {
  public:
    FixedOnly(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    void FixedUpdate() override { journal_.push_back(tag_ + ".FixedUpdate"); }

  protected:
    std::vector<std::string>& journal_;
    std::string tag_;
};
class FixedAndUpdate : public FixedOnly {
  public:
    using FixedOnly::FixedOnly;
    void Update() override { journal_.push_back(tag_ + ".Update"); }
};

// What the scene learns from one component lacking a step holds for its class alone: a later
// one of the class still takes the steps it has, and a class derived from it that adds the
// step takes it from its first frame.
TEST(StepLists, AStepLearntMissingStaysMissingForItsClassOnly) {
    StepWorld w;
    w.scene.CreateObject("First").AddComponent<FixedOnly>(w.journal, "first");
    w.Frame();
    w.Frame();  // the scene has met FixedOnly's missing steps
    w.scene.CreateObject("Second").AddComponent<FixedOnly>(w.journal, "second");
    w.scene.CreateObject("Derived").AddComponent<FixedAndUpdate>(w.journal, "derived");
    w.Frame();  // their first frames
    std::vector<std::string> frame = w.Frame();
    for (const char* tag : {"first", "second", "derived"})
        EXPECT_EQ(Count(frame, std::string(tag) + ".FixedUpdate"), 1) << tag;
    EXPECT_EQ(Count(frame, "derived.Update"), 1);
}

// A component that steps out of Update and back in takes it again in its place in creation
// order, once a frame; one switched off meanwhile stays out until it is switched on.
TEST(StepLists, AComponentSteppingBackIntoUpdateKeepsItsPlace) {
    StepWorld w;
    Recorder& middle = w.scene.CreateObject("Middle").AddComponent<Recorder>(w.journal, "middle");
    Recorder& last = w.scene.CreateObject("Last").AddComponent<Recorder>(w.journal, "last");
    w.Frame();
    middle.StepOutOfUpdate();
    std::vector<std::string> out = w.Frame();
    EXPECT_EQ(Count(out, "middle.Update"), 0);
    EXPECT_EQ(Count(out, "middle.LateUpdate"), 1);
    middle.StepBackIntoUpdate();
    middle.StepBackIntoUpdate();
    auto updates = [](const std::vector<std::string>& journal) {
        std::vector<std::string> only;
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(only),
                     [](const std::string& e) { return e.ends_with(".Update"); });
        return only;
    };
    EXPECT_EQ(updates(w.Frame()), (std::vector<std::string>{"early.Update", "late.Update",
                                                            "middle.Update", "last.Update"}));
    last.setEnabled(false);
    last.StepBackIntoUpdate();
    EXPECT_EQ(Count(w.Frame(), "last.Update"), 0);
    last.setEnabled(true);
    EXPECT_EQ(Count(w.Frame(), "last.Update"), 1);
}

}  // namespace
}  // namespace engine
