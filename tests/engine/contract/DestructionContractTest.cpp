// Destruction, deferred and immediate; references to destroyed objects; scene reload.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

class DestructionContract : public ContractWorld, public ::testing::Test {};

Routine Tick(std::vector<std::string>& out) {
    for (;;) {
        out.push_back("tick");
        co_await wait::NextFrame();
    }
}

TEST_F(DestructionContract, DeferredDestroyKeepsTheObjectWholeUntilTheDestroyPhase) {
    GameObject& grid = scene.CreateObject("grid");
    GameObject& view = grid.AddChild("view");
    GameObject& badge = view.AddChild("badge");
    Probe& seller = AddProbe(grid, "grid");
    AddProbe(view, "view");
    Probe& badgeProbe = AddProbe(badge, "badge");
    Ref<GameObject> viewRef(&view), badgeRef(&badge);
    Ref<Probe> badgeProbeRef(&badgeProbe);
    Frame();
    bool sold = false;
    seller.onUpdate = [&](Probe& self) {
        // The update step runs every frame, but only its first run may destroy the view, as the
        // reference to it is dead afterwards.
        if (std::exchange(sold, true)) return;
        self.scene()->Destroy(view);
        // Everything is still in place for the rest of the frame.
        EXPECT_TRUE(viewRef && badgeRef && badgeProbeRef);
        EXPECT_EQ(view.transform().parent(), &grid.transform());
        EXPECT_EQ(badge.transform().parent(), &view.transform());
        EXPECT_EQ(self.scene()->Find("badge"), &badge);
    };
    Take();
    Frame();
    std::vector<std::string> j = Take();
    ASSERT_GE(j.size(), 4u);
    // The destroy phase ends the frame, so its steps are the last four entries. Each object is
    // disabled and destroyed before its child is reached.
    EXPECT_THAT(
        std::vector<std::string>(j.end() - 4, j.end()),
        ElementsAre("view.OnDisable", "view.OnDestroy", "badge.OnDisable", "badge.OnDestroy"));
    EXPECT_THAT(j, ::testing::Contains("badge.LateUpdate"));  // steps ran to the end of the frame
    // Only the view was passed to Destroy, yet its child and the probe on that child went with it.
    EXPECT_FALSE(viewRef || badgeRef || badgeProbeRef);
    EXPECT_EQ(grid.transform().childCount(), 0u);
}

TEST_F(DestructionContract, ImmediateDestroyLeavesTheHierarchyInsideTheCall) {
    GameObject& car = scene.CreateObject("car");
    GameObject& oldModel = car.AddChild("old");
    // The probe sits one level below the destroyed object, so its steps show that the call takes
    // the subtree along.
    AddProbe(oldModel.AddChild("collider"), "old");
    Ref<GameObject> oldRef(&oldModel);
    Take();
    scene.DestroyImmediate(oldModel);
    EXPECT_THAT(Take(), ElementsAre("old.OnDisable", "old.OnDestroy"));
    EXPECT_FALSE(oldRef);
    GameObject& newModel = car.AddChild("new");
    // No frame has run since the call. Had the old model still been attached, the count would be 2
    // and the new model would not be the first child.
    ASSERT_EQ(car.transform().childCount(), 1u);
    EXPECT_EQ(&car.transform().GetChild(0)->gameObject(), &newModel);  // the first child
    EXPECT_TRUE(car.GetComponentsInChildren<Probe>().empty());
}

TEST_F(DestructionContract, DestructionStepsRunOnceWhateverTheOrderOfCalls) {
    // Each case makes two overlapping requests before any frame runs, and all must end in the same
    // counts.
    struct Case {
        const char* name;
        void (*destroy)(Scene&, GameObject& parent, GameObject& child);
    } cases[] = {
        {"twice", [](Scene& s, GameObject& p, GameObject&) { s.Destroy(p), s.Destroy(p); }},
        {"deferred then immediate",
         [](Scene& s, GameObject& p, GameObject&) { s.Destroy(p), s.DestroyImmediate(p); }},
        {"child then parent",
         [](Scene& s, GameObject& p, GameObject& c) { s.Destroy(c), s.Destroy(p); }},
        {"parent then child",
         [](Scene& s, GameObject& p, GameObject& c) { s.Destroy(p), s.Destroy(c); }},
        {"component then object",
         [](Scene& s, GameObject& p, GameObject&) {
             s.Destroy(*p.GetComponent<Probe>()), s.Destroy(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& child = parent.AddChild("child");
        AddProbe(parent, "p");
        AddProbe(child, "c");
        Take();
        c.destroy(scene, parent, child);
        Frame();
        std::vector<std::string> j = Take();
        // Exactly one is asked for, so a step lost in the overlap fails just like a doubled one.
        EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDestroy"), 1);
        EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1);
        EXPECT_EQ(std::count(j.begin(), j.end(), "p.OnDisable"), 1);
        // Each case must leave the scene empty, because the next one creates its own parent in it.
        EXPECT_TRUE(scene.roots().empty());
    }
}

TEST_F(DestructionContract, AStepMayDestroyItsOwnObjectAtOnce) {
    using Arm = void (*)(Probe&, Probe::Action);
    // The arm function puts the action into one step's callback, and trigger then drives the
    // object into that step. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    struct Case {
        const char* step;
        Arm arm;
        void (*trigger)(ContractWorld&, GameObject&);
    } cases[] = {
        {"Awake", [](Probe& p, Probe::Action a) { p.onAwake = a; },
         [](ContractWorld&, GameObject& g) { g.SetActive(true); }},
        {"OnEnable", [](Probe& p, Probe::Action a) { p.onEnable = a; },
         [](ContractWorld&, GameObject& g) { g.SetActive(true); }},
        {"Start", [](Probe& p, Probe::Action a) { p.onStart = a; },
         [](ContractWorld& w, GameObject& g) { g.SetActive(true), w.Frame(); }},
        {"OnDisable", [](Probe& p, Probe::Action a) { p.onDisable = a; },
         [](ContractWorld&, GameObject& g) { g.SetActive(true), g.SetActive(false); }},
        {"OnDestroy", [](Probe& p, Probe::Action a) { p.onDestroy = a; },
         [](ContractWorld& w, GameObject& g) { g.SetActive(true), w.scene.Destroy(g), w.Frame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        GameObject& holder = scene.CreateObject("holder");
        GameObject& view = holder.AddChild("view");
        // Switched off before the probes are added, so that even Awake is still to come when the
        // action is armed.
        view.SetActive(false);
        Probe& first = AddProbe(view, "first");
        AddProbe(view, "second");
        AddProbe(view.AddChild("child"), "child");
        // The probe destroys its own object while its step is still on the call stack. In the
        // OnDestroy case that object is already being destroyed, and the nested call must not
        // begin a second round.
        c.arm(first, [](Probe& self) { self.scene()->DestroyImmediate(self.gameObject()); });
        Ref<GameObject> ref(&view);
        Take();
        c.trigger(*this, view);
        // The view is gone from here on, so only the reference and the holder may be asked about
        // it.
        EXPECT_FALSE(ref);
        EXPECT_EQ(holder.transform().childCount(), 0u);
        std::vector<std::string> j = Take();
        for (const char* tag : {"first", "second", "child"}) {
            std::string destroyed = std::string(tag) + ".OnDestroy";
            // The other two may be destroyed before their own first step, as when the first probe
            // acts in Awake, so they only get an upper limit. The first probe has begun and must
            // get exactly one.
            EXPECT_LE(std::count(j.begin(), j.end(), destroyed), 1) << destroyed;
        }
        EXPECT_EQ(std::count(j.begin(), j.end(), "first.OnDestroy"), 1);
        scene.DestroyImmediate(holder);
    }
}

TEST_F(DestructionContract, EveryHolderSeesAReallyDestroyedObjectAsGone) {
    GameObject& opponent = scene.CreateObject("opponent");
    Probe& ai = AddProbe(opponent, "ai");
    GameObject& watcher = scene.CreateObject("watcher");
    Probe& w = AddProbe(watcher, "w");
    std::vector<bool> seen;
    // The routine takes its data as parameters because a coroutine keeps those in its own frame.
    // Captures would live in this temporary lambda and be gone by the time the routine resumes.
    w.StartCoroutine([](Ref<Probe> target, std::vector<bool>& out) -> Routine {
        for (;;) {
            out.push_back(static_cast<bool>(target));
            co_await wait::NextFrame();
        }
    }(Ref<Probe>(&ai), seen));
    // A reference converted to the base type must still follow the same component.
    Ref<Component> asComponent = Ref<Probe>(&ai);
    std::function<bool()> timerOwnerExists = [owner = Ref<GameObject>(&opponent)] {
        return static_cast<bool>(owner);
    };
    Frame();
    scene.Destroy(ai);  // the component only: its object stays
    // Destroy only marks the component; it goes at the end of the next frame.
    EXPECT_TRUE(asComponent);
    Frame();
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(timerOwnerExists());
    scene.Destroy(opponent);
    Frame();
    EXPECT_FALSE(timerOwnerExists());
    // The routine adds one entry when started and one per frame: true at the start and in frames 1
    // and 2, then false in frames 3 and 4.
    Frame();
    // The routine saw the component up to the end of the frame in which it was destroyed.
    EXPECT_THAT(seen, ElementsAre(true, true, true, false, false));
}

// The scene as the game builds it at start: a persistent service and a level script whose
// routine reloads the scene, the way the builder's test mode does.
class ReloadContract : public DestructionContract {
  protected:
    // Runs for the first build and again for the reload, so both scenes come from the same code
    // and the counter tells how often.
    void Build(Scene& s) {
        ++builds;
        GameObject& level = s.CreateObject("Level");
        Probe& builder = level.AddComponent<Probe>(journal, "level");
        AddProbe(level.AddChild("Road"), "road");
        builder.onStart = [this](Probe& self) {
            // The routine belongs to the level it asks to reload. Its last line would run one
            // frame after the request, so that entry in the journal would mean the routine
            // outlived its owner.
            self.StartCoroutine("TestLoad", [](Probe& owner) -> Routine {
                co_await wait::Seconds(0.1);
                owner.scene()->RequestReload();
                co_await wait::NextFrame();
                owner.journal().push_back("survived the reload");
            }(self));
        };
    }
    int builds = 0;
};

TEST_F(ReloadContract, ReloadDestroysAllButSurvivorsAndBuildsTheSceneAgain) {
    GameObject& service = scene.CreateObject("CallbackManager");
    // Exempts the service from the reload; the routine started on it below has to keep ticking as
    // well.
    service.setDontDestroyOnLoad(true);
    Probe& keeper = AddProbe(service, "service");
    keeper.StartCoroutine(Tick(journal));
    scene.SetBuilder([this](Scene& s) { Build(s); });
    scene.Build();
    // Held as a reference because the reload destroys this level and puts another of the same name
    // in its place.
    Ref<GameObject> firstLevel(scene.Find("Level"));
    // The routine starts in the first frame. At 0.02 s a frame its 0.1 s wait ends five frames
    // later, in the sixth, so these five stop just short of the request.
    Frames(5);
    Take();
    Frame();  // the routine asks for the reload
    std::vector<std::string> j = Take();
    EXPECT_THAT(j, ::testing::IsSupersetOf({"level.OnDisable", "level.OnDestroy", "road.OnDisable",
                                            "road.OnDestroy", "level.Awake", "road.Awake"}));
    EXPECT_THAT(j, ::testing::Not(::testing::Contains("service.OnDisable")));
    // One build comes from the direct call and one from the reload, which is complete by the end
    // of the frame that asked for it.
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(firstLevel);
    ASSERT_NE(scene.Find("Level/Road"), nullptr);
    EXPECT_EQ(scene.Find("CallbackManager"), &service);
    // The new level starts its own routine in this frame. Four frames in all are fewer than its
    // wait needs, so no second reload mixes into the journal.
    Frame();
    Frames(3);
    j = Take();
    EXPECT_THAT(j, ::testing::IsSupersetOf({"level.Start", "road.Start", "tick"}));
    EXPECT_THAT(j, ::testing::Not(::testing::Contains("survived the reload")));
}

}  // namespace
}  // namespace engine::contract
