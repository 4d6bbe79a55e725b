// How tweens sit in the frame and in an object's life.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

class TweenContract : public ContractWorld, public ::testing::Test {
  protected:
    // The manager is one instance shared by all tests, so it is emptied before use and again at
    // the end. The ContractWorld base is built first, so the loop exists when it is attached, and
    // it outlives the destructor's body. Linear easing keeps the values proportional to time.
    TweenContract() {
        TweenManager::Instance().Reset();
        TweenManager::Instance().setDefaultEase(Ease::Linear);
        TweenManager::Instance().Attach(loop);
    }
    ~TweenContract() override { TweenManager::Instance().Reset(); }
};

TEST_F(TweenContract, DeactivationEndsRoutinesButTheReturnTweenRunsOn) {
    GameObject& car = scene.CreateObject("car");
    Probe& p = AddProbe(car, "car");
    p.StartCoroutine([](std::vector<std::string>& out) -> Routine {
        for (;;) {
            co_await wait::NextFrame();
            out.push_back("routine");
        }
    }(journal));
    bool done = false;
    // 0.1 s are five frames of 0.02 s. One runs before the deactivation and five after it, enough
    // to finish only if the tween goes on while the car is inactive.
    Tween::LocalMoveX(car.transform(), 1, 0.1f).OnComplete([&] { done = true; });
    Frame();
    car.SetActive(false);
    // Drops the entries up to and including OnDisable, so an empty journal later means no routine
    // and no step ran.
    Take();
    Frames(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(car.transform().localPosition().x, 1);
}

TEST_F(TweenContract, TweensRunAfterRoutinesAndBeforeTheDestroyPhase) {
    GameObject& toast = scene.CreateObject("toast");
    Probe& p = AddProbe(toast, "toast");
    p.StartCoroutine([](std::vector<std::string>& out) -> Routine {
        for (;;) {
            co_await wait::NextFrame();
            out.push_back("routine");
        }
    }(journal));
    // Lasts 1 s, 50 frames, so it is still running in both frames of the test.
    Tween::Value(0, 1, 1, [&](float) { journal.push_back("tween"); });
    Frame();
    // Destroyed between frames, the toast still gets one whole frame of steps; OnDisable and
    // OnDestroy follow after the tween.
    scene.Destroy(toast);
    Take();
    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("toast.FixedUpdate", "toast.Update", "routine", "toast.LateUpdate",
                            "tween", "toast.OnDisable", "toast.OnDestroy"));
}

}  // namespace
}  // namespace engine::contract
