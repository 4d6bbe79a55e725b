// Deactivation and re-activation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

class ActivationContract : public ContractWorld, public ::testing::Test {};

// Notes its tag once each time it is resumed, so a missing tag shows that the routine did not run.
// The journal is held by reference and must outlive the routine, while the tag is a copy in the
// coroutine's own frame.
Routine Tick(std::vector<std::string>& out, std::string tag) {
    for (;;) {
        out.push_back(tag);
        co_await wait::NextFrame();
    }
}

TEST_F(ActivationContract, DeactivationDisablesBelowAndEndsRoutinesForGood) {
    GameObject& car = scene.CreateObject("car");
    GameObject& model = car.AddChild("model");
    GameObject& hiddenWheel = car.AddChild("wheel");
    // The wheel is off by its own flag, so switching the car must not bring any wheel step into
    // the journal.
    hiddenWheel.SetActive(false);
    Probe& root = AddProbe(car, "car");
    AddProbe(model, "model");
    AddProbe(hiddenWheel, "wheel");
    root.StartCoroutine("tick", Tick(journal, "tick"));
    Frame();
    // Drops the creation and first-frame steps, so that the checks below see only what the
    // switching causes.
    Take();

    car.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("car.OnDisable", "model.OnDisable"));
    Frames(2);
    EXPECT_TRUE(Take().empty());

    car.SetActive(true);
    Frame();
    // Enable again, no second first frame, the routine stays ended.
    EXPECT_THAT(Take(), ElementsAre("car.OnEnable", "model.OnEnable", "car.FixedUpdate",
                                    "model.FixedUpdate", "car.Update", "model.Update",
                                    "car.LateUpdate", "model.LateUpdate"));
    EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(ActivationContract, OffAndOnInOneCallEvenInsideAPhysicsStep) {
    GameObject& opponent = scene.CreateObject("opponent");
    Probe& p = AddProbe(opponent, "p");
    int flips = 0;
    p.onFixedUpdate = [&](Probe& self) {
        // Only the first step flips the object; without this guard each later frame would add
        // another OnDisable and OnEnable.
        if (flips++ > 0) return;
        self.gameObject().SetActive(false);
        self.gameObject().SetActive(true);
    };
    Frame();
    Frame();
    // The flip runs inside FixedUpdate, so its two steps come before Update of the same frame, and
    // neither Awake nor Start is repeated.
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate",
                                    "p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate",
                                    "p.FixedUpdate", "p.Update", "p.LateUpdate"));
}

TEST_F(ActivationContract, ReactivatingFromADisableStepLeavesTheSubtreeEnabled) {
    GameObject& panel = scene.CreateObject("panel");
    GameObject& row = panel.AddChild("row");
    Probe& first = AddProbe(panel, "first");
    AddProbe(panel, "second");
    AddProbe(row, "row");
    bool once = false;
    first.onDisable = [&](Probe& self) {
        if (std::exchange(once, true)) return;
        self.gameObject().SetActive(true);
    };
    Take();
    panel.SetActive(false);
    EXPECT_TRUE(panel.activeInHierarchy());
    // Reactivation cuts the running switch-off short after the first probe. The second probe and
    // the row were never disabled, so they get no OnEnable either.
    EXPECT_THAT(Take(), ElementsAre("first.OnDisable", "first.OnEnable"));
    Frame();
    EXPECT_THAT(Take(), ::testing::IsSupersetOf({"first.Update", "second.Update", "row.Update"}));
    // The flag is already set, so this switch-off runs to its end and shows that all three probes
    // were still enabled.
    panel.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("first.OnDisable", "second.OnDisable", "row.OnDisable"));
}

TEST_F(ActivationContract, SwitchingAComponentOffStopsItsStepsButNotItsRoutines) {
    GameObject& fog = scene.CreateObject("fog");
    Probe& p = AddProbe(fog, "fog");
    Frame();
    p.setEnabled(false);
    p.StartCoroutine(Tick(journal, "tick"));  // still allowed on an active object
    // Starting a routine runs it up to its first wait, so one tick is already noted here. Clearing
    // it leaves exactly one for each of the two frames.
    Take();
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("tick", "tick"));
    EXPECT_FALSE(p.isActiveAndEnabled());
}

TEST_F(ActivationContract, ActiveMeansActiveInTheHierarchy) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = parent.AddChild("child");
    Probe& p = AddProbe(child, "c");
    parent.SetActive(false);
    // The object's own flag is untouched by the parent; being active in the hierarchy also needs
    // the parent to be on.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(p.isActiveAndEnabled());
    EXPECT_FALSE(p.StartCoroutine(Tick(journal, "tick")));  // a routine needs an active object
    // Clears the steps from creating the probe and switching off its parent, so the next check
    // covers the frame alone.
    Take();
    Frame();
    EXPECT_TRUE(Take().empty());
    // A child switched off itself stays off when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine::contract
