/*
 * Tests an ordered list of calls, a pool of reusable callback holders that a linker can join, and
 * the requests a vibrator passes to the platform. The delegate tests share a fixture whose scene
 * component writes into a string vector, so the order of the calls can be compared as text. The
 * holder tests work on a pool reached through static functions, so they read its size first and
 * check only the change. A linked holder goes back to that pool only after the joint call has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Vibration.h"
#include "engine/scene/Scene.h"
#include "game/core/services/UserDelegate.h"
#include "game/core/services/UserDelegateTriggle.h"
#include "game/core/services/Vibrator.h"

namespace game {
namespace {

// A component that notes every call it gets.
class Listener : public engine::Component {
  public:
    // Borrowed from the fixture, and both methods use it unchecked, so it must be set before any
    // delegate runs.
    std::vector<std::string>* log = nullptr;
    void First(const DelegateArgs& args) {
        // Needs an int as the first argument: at() throws on an empty list and any_cast on another
        // type.
        log->push_back("first " + std::to_string(std::any_cast<int>(args.at(0))));
    }
    void Second(const DelegateArgs&) { log->push_back("second"); }
};

class UserDelegateTest : public ::testing::Test {
  protected:
    UserDelegateTest() {
        listener = &scene.CreateObject("listener").AddComponent<Listener>();
        listener->log = &calls;
    }
    // Builds a new Call each time, so adding or removing one relies on equal owner and operation,
    // not on the same object.
    UserDelegate::Call First() { return {listener, &Listener::First}; }
    UserDelegate::Call Second() { return {listener, &Listener::Second}; }
    engine::Scene scene;
    Listener* listener;
    std::vector<std::string> calls;
};

TEST_F(UserDelegateTest, CallsAreListedOnceAndRunInOrder) {
    UserDelegate d;
    d.AppendCalls(First());
    d.AppendCalls(Second());
    d.AppendCalls(First());  // made again for the same owner and operation: already listed
    // A null call is ignored, which leaves the two listed calls.
    d.AppendCalls(nullptr);
    EXPECT_EQ(d.calls().size(), 2u);
    d.ExecuteCalls({3});
    EXPECT_THAT(calls, ::testing::ElementsAre("first 3", "second"));
    d.RemoveCalls(First());
    calls.clear();
    d.ExecuteCalls({4});
    EXPECT_THAT(calls, ::testing::ElementsAre("second"));
    d.ClearCalls();
    EXPECT_TRUE(d.calls().empty());
}

TEST_F(UserDelegateTest, RemovalsDuringARunWaitAndDeadOwnersAndFailuresAreSkipped) {
    UserDelegate d;
    // Removes a later call while the list is being run, and checks from inside that the run is
    // still marked as going on.
    const UserDelegate::Call remover(listener, "remover", [&](const DelegateArgs&) {
        calls.push_back("remover");
        d.RemoveCalls(Second());
        EXPECT_TRUE(d.executing());
    });
    // Owned by the delegate and not by the listener, so destroying the listener later does not end
    // this call's owner.
    const UserDelegate::Call thrower(&d, "thrower",
                                     [](const DelegateArgs&) { throw std::runtime_error("bad"); });
    d.AppendCalls(remover);
    d.AppendCalls(thrower);
    d.AppendCalls(Second());
    engine::LogCapture log;
    d.ExecuteCalls({});
    // Listed when the run began: the removed call still ran, the failure was logged.
    EXPECT_THAT(calls, ::testing::ElementsAre("remover", "second"));
    EXPECT_TRUE(log.Contains("bad"));
    EXPECT_FALSE(d.executing());
    // Three were listed and Second was removed, which leaves the remover and the thrower.
    EXPECT_EQ(d.calls().size(), 2u);

    calls.clear();
    d.AppendCalls(First());
    // The listener goes with its object. Both the remover and First belong to it and would write
    // to the vector, so an empty vector shows that both were skipped.
    scene.DestroyImmediate(listener->gameObject());
    d.ExecuteCalls({1});
    EXPECT_TRUE(calls.empty());
}

// Two loads whose holders join in one linker: the joint call gets both results.
TEST(UserDelegateTriggle, FreeHoldersGoBackToThePoolAfterTheirCall) {
    std::vector<std::string> seen;
    // Reads the context inside the action, so the holder may clear it only after the action has
    // returned.
    const UserDelegateTriggle::Action note(
        &seen, "note", [&seen](UserDelegateTriggle& t, const DelegateArgs& a) {
            seen.push_back(std::any_cast<std::string>(t.mContextArgs.at(0)) +
                           std::to_string(a.size()));
        });
    UserDelegateTriggle& t = UserDelegateTriggle::GetTriggle(note, {std::string("ctx")});
    // Read once the holder has been taken out, so the later growth by one is this holder coming
    // back.
    const size_t pooled = UserDelegateTriggle::PoolSize();
    UserDelegateTriggle::Triggle(t, {1, 2});
    // The context "ctx" is followed by the number of run arguments, 2.
    EXPECT_THAT(seen, ::testing::ElementsAre("ctx2"));
    EXPECT_EQ(UserDelegateTriggle::PoolSize(), pooled + 1);
    EXPECT_FALSE(t.mactionud);
    EXPECT_TRUE(t.mContextArgs.empty());
    // Handed back twice: kept once.
    UserDelegateTriggle* again[] = {&t};
    UserDelegateTriggle::CollectTriggle(again);
    EXPECT_EQ(UserDelegateTriggle::PoolSize(), pooled + 1);
    // The holder returned last is the next one handed out, so the address is the same.
    EXPECT_EQ(&UserDelegateTriggle::GetTriggle(note, {}), &t);

    engine::LogCapture log;
    const UserDelegateTriggle::Action fail(
        &seen, "fail",
        [](UserDelegateTriggle&, const DelegateArgs&) { throw std::runtime_error("load failed"); });
    // The exception must not leave Triggle; it ends up as a single error in the log.
    UserDelegateTriggle::Triggle(UserDelegateTriggle::GetTriggle(fail, {}), {});
    EXPECT_TRUE(log.Contains("load failed"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(UserDelegateTriggle, ALinkerCallsOnceEverySlotIsSetAndThenFreesItsHolders) {
    // Each holder fills the slot its context names with the value it is triggled with.
    const UserDelegateTriggle::Action fill(
        nullptr, "fill", [](UserDelegateTriggle& t, const DelegateArgs& a) {
            t.mTriggleLinker->SetLinkerArgs(std::any_cast<int>(t.mContextArgs.at(0)), a.at(0));
        });
    UserDelegateTriggle* holders[] = {&UserDelegateTriggle::GetTriggle(fill, {0}),
                                      &UserDelegateTriggle::GetTriggle(fill, {1})};
    const auto linker = UserDelegateTriggleLinker::SetTriggleLinker(holders);
    std::vector<std::string> joint;
    // The 2 is the number of slots that must be set before the joint call runs.
    linker->SetLinker(
        2,
        {&joint, "joint", [&joint](UserDelegateTriggleLinker&, const DelegateArgs& a) {
             joint.push_back(std::any_cast<std::string>(a[0]) + std::any_cast<std::string>(a[1]));
         }});
    const size_t pooled = UserDelegateTriggle::PoolSize();
    // Slot 5 lies outside the two slots, so it must neither store a value nor count towards the
    // joint call.
    linker->SetLinkerArgs(5, std::string("ignored"));
    // The second holder goes first. The joint text is still "AB", because the results are ordered
    // by slot and not by arrival.
    UserDelegateTriggle::Triggle(*holders[1], {std::string("B")});
    EXPECT_TRUE(joint.empty());
    EXPECT_EQ(UserDelegateTriggle::PoolSize(), pooled);  // linked: kept for the linker
    UserDelegateTriggle::Triggle(*holders[0], {std::string("A")});
    EXPECT_THAT(joint, ::testing::ElementsAre("AB"));
    // Both holders were out when the size was read, so the joint call adds two.
    EXPECT_EQ(UserDelegateTriggle::PoolSize(), pooled + 2);
    EXPECT_FALSE(holders[0]->mTriggleLinker);
    linker->SetLinkerArgs(0, std::string("late"));  // done: no second call
    EXPECT_EQ(joint.size(), 1u);
}

TEST(Vibrator, GoesToThePlatformsMotor) {
    // The request list is static, so it is emptied before and after to keep tests apart.
    engine::Vibration::Reset();
    Vibrator vibrator;
    vibrator.vibrate(30);
    const int64_t pattern[] = {0, 40, 20, 40};
    vibrator.vibrate(pattern, -1);
    vibrator.cancel();
    const auto& r = engine::Vibration::requests();
    // Stops here on a wrong count, since the next lines index the list.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].milliseconds, 30);
    EXPECT_EQ(r[1].pattern.size(), 4u);
    EXPECT_EQ(r[2].kind, engine::Vibration::Request::Kind::Cancel);
    engine::Vibration::Reset();
}

}  // namespace
}  // namespace game
