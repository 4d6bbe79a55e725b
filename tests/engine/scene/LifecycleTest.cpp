/*
 * Pins down when a scene calls the lifecycle steps of its components and when objects and weak
 * references to them cease to exist. Most tests attach a Recorder, change the scene, step whole
 * frames and compare the shared journal with an exact sequence. Some steps run inside the call
 * that causes them, such as Awake in AddComponent or OnDisable in SetActive, while others wait for
 * the next frame. Clearing the journal between actions separates the two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "tests/engine/scene/Recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

class LifecycleTest : public ::testing::Test {
  protected:
    // 0.02 s gives exactly one fixed step, so each frame adds a single FixedUpdate per running
    // component.
    void Frame() { loop.StepManual(clock, 0.02); }
    // Declared before the scene so that it is destroyed after it: components still alive then may
    // write their last steps here.
    std::vector<std::string> journal;
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
};

TEST_F(LifecycleTest, StepsRunInOrderAndDestroyIsDeferred) {
    GameObject& o = scene.CreateObject("car");
    o.AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));  // inside AddComponent
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    journal.clear();

    Ref<GameObject> ref(&o);
    // Destroy only marks the object. It still takes all three steps of the following frame and is
    // taken down at that frame's end.
    scene.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                     "a.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("car"), nullptr);
}

// A component added to an inactive object gets no step, not even Awake, until SetActive(true)
// delivers it within the call. Toggling the object later repeats OnDisable and OnEnable, but
// neither Awake nor Start.
TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndStartRunsOnce) {
    GameObject& o = scene.CreateObject("panel");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(journal, "p");
    Frame();
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable"));
    journal.clear();
    Frame();
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable",
                            "p.OnEnable", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
    EXPECT_TRUE(r.isActiveAndEnabled());
}

// A component that creates another one during its Update.
class Spawner : public Component {
  public:
    explicit Spawner(std::vector<std::string>& j) : journal(j) {}
    void Update() override {
        // One child is enough; without the flag the second frame would spawn another and add its
        // steps to the journal.
        if (!spawned) {
            spawned = true;
            scene()->CreateObject("child").AddComponent<Recorder>(journal, "c");
        }
    }
    std::vector<std::string>& journal;
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
    scene.CreateObject("spawner").AddComponent<Spawner>(journal);
    Frame();  // Start of spawner, Update spawns the child
    // The child is born during Update, yet it gets no LateUpdate in that same frame, because its
    // Start has not run.
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStepsButKeepsObjectActive) {
    GameObject& o = scene.CreateObject("x");
    auto& r = o.AddComponent<Recorder>(journal, "x");
    Frame();
    journal.clear();
    r.setEnabled(false);
    Frame();
    r.setEnabled(true);
    // The frame stepped in between left no entry, and enabling again does not bring a second
    // Start.
    EXPECT_THAT(journal, ElementsAre("x.OnDisable", "x.OnEnable"));
}

// No frame is stepped here, so everything expected happens inside DestroyImmediate, including the
// steps of the grandchild. Start is absent because no frame ever ran.
TEST_F(LifecycleTest, ImmediateDestroyLeavesParentInsideTheCall) {
    GameObject& parent = scene.CreateObject("road");
    GameObject& piece = parent.AddChild("piece");
    piece.AddChild("wall").AddComponent<Recorder>(journal, "w");
    Ref<GameObject> ref(&piece);
    scene.DestroyImmediate(piece);
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal, ElementsAre("w.Awake", "w.OnEnable", "w.OnDisable", "w.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndNullsEveryRef) {
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = parent.AddChild("c");
    auto& comp = child.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> childRef(&child);
    Ref<Recorder> compRef(&comp);
    scene.Destroy(parent);
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
}

// Takes its first weak references while it dies.
class LateWatcher : public Component {
  public:
    LateWatcher(Ref<Component>& self, Ref<GameObject>& object) : self_(self), object_(object) {}
    void OnDestroy() override {
        // Both targets belong to the test, so references made this late outlive the object and
        // must still be cleared.
        self_ = Ref<Component>(this);
        object_ = Ref<GameObject>(&gameObject());
    }

  private:
    Ref<Component>& self_;
    Ref<GameObject>& object_;
};

TEST_F(LifecycleTest, ReferencesFirstTakenWhileDyingTurnNullAfterwards) {
    Ref<Component> self;
    Ref<GameObject> object;
    GameObject& later = scene.CreateObject("later");
    later.AddComponent<LateWatcher>(self, object);
    scene.Destroy(later);
    Frame();
    EXPECT_FALSE(self);
    EXPECT_FALSE(object);
    // Here the component goes first and its object later: self turns null at once, while object,
    // now pointing at "now", stays valid until that object is destroyed too.
    GameObject& now = scene.CreateObject("now");
    Component& watcher = now.AddComponent<LateWatcher>(self, object);
    scene.DestroyImmediate(watcher);
    EXPECT_FALSE(self);
    EXPECT_TRUE(object);
    scene.DestroyImmediate(now);
    EXPECT_FALSE(object);
}

class Thrower : public Component {
  public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingStepIsLoggedAndOthersStillRun) {
    LogCapture log;
    scene.CreateObject("bad").AddComponent<Thrower>();
    // Created after the throwing component, so its Update shows that the walk goes on past the
    // exception.
    scene.CreateObject("good").AddComponent<Recorder>(journal, "g");
    Frame();
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_THAT(journal, ::testing::Contains("g.Update"));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsAndPaths) {
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& panel = canvas.AddChild("Panel");
    GameObject& hidden = panel.AddChild("Hidden");
    hidden.SetActive(false);
    // Scene lookup takes a bare name or a path from the root and passes over inactive objects
    // either way.
    EXPECT_EQ(scene.Find("Panel"), &panel);
    EXPECT_EQ(scene.Find("Canvas/Panel"), &panel);
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Panel/Hidden"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(panel.transform().Find("Hidden"), &hidden.transform());  // child lookup sees inactive
}

// The builder runs once per Instantiate. On the first build the journal must be empty, 2 * (1 -
// 1); on the second it holds just the first copy's two entries, so Awake and OnEnable come only
// after the builder returns.
TEST_F(LifecycleTest, TemplatesInstantiateWithCloneNameAndRunAwakeAfterBuild) {
    int built = 0;
    Templates::Register("UI/TestPanel", [&](GameObject& root) {
        ++built;
        root.AddChild("Title");
        root.AddComponent<Recorder>(journal, "t");
        // nothing runs while the template is built
        EXPECT_EQ(journal.size(), static_cast<size_t>(2 * (built - 1)));
    });
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject* a = Instantiate(scene, "UI/TestPanel", &canvas.transform());
    GameObject* b = Instantiate(scene, "UI/TestPanel", &canvas.transform());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "TestPanel(Clone)");
    EXPECT_EQ(built, 2);
    EXPECT_NE(a->transform().Find("Title"), nullptr);
    EXPECT_THAT(journal, ElementsAre("t.Awake", "t.OnEnable", "t.Awake", "t.OnEnable"));
    LogCapture log;
    // An unknown template gives null and a log entry with its path, not an exception.
    EXPECT_EQ(Instantiate(scene, "UI/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("UI/Missing"));
}

TEST_F(LifecycleTest, UnloadKeepsPersistentObjects) {
    GameObject& keep = scene.CreateObject("CallbackManager");
    keep.setDontDestroyOnLoad(true);
    scene.CreateObject("Scripts");
    // Takes effect within the call, with no frame needed, and the kept object stays at the same
    // address.
    scene.Unload();
    EXPECT_EQ(scene.Find("Scripts"), nullptr);
    EXPECT_EQ(scene.Find("CallbackManager"), &keep);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(journal, "o");
    journal.clear();
    // The object's own SetActive is not called; the inactive parent alone makes SetParent deliver
    // OnDisable.
    o.transform().SetParent(&hidden.transform());
    EXPECT_THAT(journal, ElementsAre("o.OnDisable"));
    EXPECT_FALSE(o.activeInHierarchy());
}

}  // namespace
}  // namespace engine
