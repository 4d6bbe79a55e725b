// Component steps and their order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

class StepsContract : public ContractWorld, public ::testing::Test {};

// Each probe writes "name.Step" to the journal, and Take hands the entries over and empties it, so
// every expectation covers only what happened since the last Take.
TEST_F(StepsContract, CreationAndEnableRunInsideTheCreatingCallOrWaitForActivation) {
    GameObject& active = scene.CreateObject("active");
    AddProbe(active, "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    GameObject& hidden = scene.CreateObject("hidden");
    // Deactivated before any probe is added, so neither the probe on it nor the one on its child
    // can wake yet. Both are woken later inside SetActive(true), parent before child, each with
    // Awake directly followed by OnEnable.
    hidden.SetActive(false);
    AddProbe(hidden, "h");
    AddProbe(hidden.AddChild("child"), "c");
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                    "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    hidden.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("h.Awake", "h.OnEnable", "c.Awake", "c.OnEnable"));
}

TEST_F(StepsContract, BuildOrderIsCreationOrderAndEveryCreationPrecedesEveryFirstFrame) {
    // The scene builder's construction order, as a loaded scene would have it.
    GameObject& scripts = scene.CreateObject("Scripts");
    AddProbe(scripts, "slots");
    AddProbe(scripts, "tables");
    AddProbe(scene.CreateObject("Data"), "data");
    // Added after "Data" although its object sits under "Scripts". An order that walked the object
    // tree would put it before "data"; creation order puts it last.
    AddProbe(scripts.AddChild("Controller"), "controller");
    EXPECT_THAT(Take(), ElementsAre("slots.Awake", "slots.OnEnable", "tables.Awake",
                                    "tables.OnEnable", "data.Awake", "data.OnEnable",
                                    "controller.Awake", "controller.OnEnable"));
    Frame();
    std::vector<std::string> frame = Take();
    std::vector<std::string> starts(frame.begin(), frame.begin() + 4);
    EXPECT_THAT(starts,
                ElementsAre("slots.Start", "tables.Start", "data.Start", "controller.Start"));
    // The first physics step comes only after all four Start calls, so a Start may rely on every
    // other component being awake but not on any having stepped.
    EXPECT_EQ(frame[4], "slots.FixedUpdate");
}

TEST_F(StepsContract, FirstFrameOnceOnlyWhileActiveAndEnabled) {
    GameObject& o = scene.CreateObject("o");
    Probe& p = AddProbe(o, "p");
    // Start needs both an active object and an enabled component. Here the component is the one
    // switched off; below, the object is off while the component is on. Neither frame may run a
    // step.
    p.setEnabled(false);
    Take();
    Frame();
    EXPECT_TRUE(Take().empty());
    o.SetActive(false);
    p.setEnabled(true);
    Frame();
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    Take();
    Frame();
    // Switching off and on again after Start gives OnDisable and OnEnable but no second Start.
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnDisable",
                            "p.OnEnable", "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

// A component waiting for its first frame that is destroyed meanwhile never starts, whether it
// waits in the queue or behind the first frames being run (enabled by a later one's first frame).
TEST_F(StepsContract, AComponentDestroyedWhileWaitingForItsFirstFrameNeverStarts) {
    // The order of creation matters: "early" stands before "late", so when late's Start enables
    // it, the walk over the first frames has already passed its place.
    GameObject& o = scene.CreateObject("o");
    Probe& early = AddProbe(o, "early");
    early.setEnabled(false);
    Probe& queued = AddProbe(o, "queued");
    Probe& late = AddProbe(o, "late");
    late.onStart = [&](Probe&) {
        early.setEnabled(true);  // behind the walk: it would start next frame
        scene.DestroyImmediate(early);
    };
    // Destroyed before any frame has run, while it still waits for its Start.
    scene.DestroyImmediate(queued);
    Take();
    Frames(2);
    std::vector<std::string> steps = Take();
    EXPECT_THAT(steps, ::testing::Contains("late.Start"));
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains("early.Start")));
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains("queued.Start")));
    // The queue goes on in order for those created after.
    AddProbe(o, "next");
    // Drops the creation entries of "next", so the first entry of the coming frame must be its
    // Start; the older probes have had theirs.
    Take();
    Frame();
    EXPECT_EQ(Take().front(), "next.Start");
}

TEST_F(StepsContract, ComponentCreatedDuringAFrameGetsItsFirstFrameOnTheNext) {
    // Created by a first frame, an every-frame step and a physics step: none runs a step before
    // the next frame's first frame.
    struct Case {
        const char* where;
        void (*hook)(Probe&, Probe::Action);
    } cases[] = {
        {"Start", [](Probe& p, Probe::Action a) { p.onStart = a; }},
        {"Update", [](Probe& p, Probe::Action a) { p.onUpdate = a; }},
        {"FixedUpdate", [](Probe& p, Probe::Action a) { p.onFixedUpdate = a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameObject& o = scene.CreateObject(c.where);
        Probe& spawner = AddProbe(o, "s");
        bool spawned = false;
        c.hook(spawner, [&](Probe& self) {
            // The Update and FixedUpdate hooks fire again in the second frame; without the flag
            // they would create a second opponent there.
            if (spawned) return;
            spawned = true;
            AddProbe(self.scene()->CreateObject("opponent"), "n");
        });
        Frame();
        std::vector<std::string> first = Take();
        EXPECT_THAT(first, ::testing::Contains("n.Awake"));
        EXPECT_THAT(first, ::testing::Not(::testing::Contains("n.Start")));
        EXPECT_THAT(first, ::testing::Not(::testing::Contains("n.Update")));
        Frame();
        std::vector<std::string> second = Take();
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(second.front(), "n.Start") << "the spawner started in the first frame";
        // The hook holds a reference to the local flag, so the spawner must go before the
        // iteration ends. The opponent goes too, or the next case would find two objects of that
        // name and journal steps of both.
        scene.DestroyImmediate(o);
        scene.DestroyImmediate(*scene.Find("opponent"));
        Take();
    }
}

// Hooks stand in for the other systems and write to the same journal as the probes, so one list
// shows how components, physics, routines, tweens, destruction and rendering interleave.
TEST_F(StepsContract, FrameRunsItsPhasesInOrder) {
    std::vector<std::string>& j = journal;
    loop.AddHook(FrameLoop::Phase::Input, [&] { j.push_back("input"); });
    loop.AddHook(FrameLoop::Phase::FixedStep, [&] { j.push_back("physics"); });
    loop.AddHook(FrameLoop::Phase::Late, [&] { j.push_back("tweens"); });
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [&] { j.push_back("commit"); });
    loop.AddHook(FrameLoop::Phase::Render, [&] { j.push_back("render"); });
    GameObject& o = scene.CreateObject("o");
    Probe& p = AddProbe(o, "p");
    GameObject& doomed = scene.CreateObject("doomed");
    // Disabled beforehand, so its destruction journals OnDestroy alone, without an OnDisable.
    AddProbe(doomed, "d").setEnabled(false);
    p.onUpdate = [&](Probe& self) {
        // Starts the routine once only. It waits before its first push, so the frame that starts
        // it shows no "routine" entry; the next one shows it between Update and LateUpdate.
        if (self.scene()->routines().size() > 0) return;
        self.StartCoroutine([](std::vector<std::string>& out) -> Routine {
            for (;;) {
                co_await wait::NextFrame();
                out.push_back("routine");
            }
        }(j));
    };
    // Destroy is asked for in Start, but the object goes only after the late hooks and before the
    // end-of-frame ones.
    p.onStart = [&](Probe& self) { self.scene()->Destroy(doomed); };
    Take();
    // At the step of 0.02 s, 0.04 s hold two physics steps. The FixedStep hook follows the
    // components' FixedUpdate within each step and does not wait for both.
    Frame(0.04);  // two fixed steps
    EXPECT_THAT(Take(), ElementsAre("input", "p.Start", "p.FixedUpdate", "physics", "p.FixedUpdate",
                                    "physics", "p.Update", "p.LateUpdate", "tweens", "d.OnDestroy",
                                    "commit", "render"));
    Frame();
    EXPECT_THAT(Take(), ElementsAre("input", "p.FixedUpdate", "physics", "p.Update", "routine",
                                    "p.LateUpdate", "tweens", "commit", "render"));
}

TEST_F(StepsContract, AThrowingStepEndsThatStepOnly) {
    struct Case {
        const char* step;
        void (*arm)(Probe&);
    } cases[] = {
        {"Awake", [](Probe& p) { p.onAwake = [](Probe&) { throw std::runtime_error("Awake"); }; }},
        {"OnEnable",
         [](Probe& p) { p.onEnable = [](Probe&) { throw std::runtime_error("OnEnable"); }; }},
        {"Start", [](Probe& p) { p.onStart = [](Probe&) { throw std::runtime_error("Start"); }; }},
        {"Update",
         [](Probe& p) { p.onUpdate = [](Probe&) { throw std::runtime_error("Update"); }; }},
        {"OnDisable",
         [](Probe& p) { p.onDisable = [](Probe&) { throw std::runtime_error("OnDisable"); }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        LogCapture log;
        GameObject& o = scene.CreateObject("o");
        // Kept inactive until the hook is armed: on an active object AddProbe would run Awake and
        // OnEnable before there was anything to throw.
        o.SetActive(false);
        Probe& bad = AddProbe(o, "bad");
        c.arm(bad);
        AddProbe(o, "good");
        o.SetActive(true);
        Frames(2);
        // Brings on OnDisable, the last of the steps looked for, before the journal is taken.
        o.SetActive(false);
        // Each hook throws its step's name as the message, so the name in the log shows that the
        // exception was caught and reported.
        EXPECT_TRUE(log.Contains(c.step));
        std::vector<std::string> j = Take();
        // The throwing component still gets its later steps; its neighbour gets all of them.
        for (const char* step : {"Awake", "OnEnable", "Start", "Update", "OnDisable"}) {
            EXPECT_THAT(j, ::testing::Contains(std::string("bad.") + step));
            EXPECT_THAT(j, ::testing::Contains(std::string("good.") + step));
        }
        // Removes both probes, and the Take below drops what that journals, so the next case finds
        // only its own entries.
        scene.DestroyImmediate(o);
        Take();
    }
}

}  // namespace
}  // namespace engine::contract
