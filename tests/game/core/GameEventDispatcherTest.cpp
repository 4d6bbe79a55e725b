/*
 * Checks how GameEventDispatcher passes typed records to the listeners registered under an event
 * name. Each test makes its own dispatcher, registers listeners on a Recorder or on lambdas,
 * dispatches, and compares the recorded calls. Together they fix the rules callers rely on: the
 * order of calls, how a listener is matched for removal, the exact record type, and what happens
 * when listeners throw or change the list while it runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"

namespace game {
namespace {

// A listener owner that records what reached it.
struct Recorder {
    std::vector<std::string> calls;
    // Put in front of each recorded entry, so that two recorders on the same event can be told
    // apart.
    std::string tag;
    void OnInt(const GameEvent<int>& e) {
        calls.push_back(tag + e.type() + "=" + std::to_string(e.data()));
    }
    void OnDouble(const GameEvent<double>& e) {
        calls.push_back(tag + "d" + std::to_string(e.data()));
    }
    void OnNothing(const GameEvent<>& e) { calls.push_back(tag + e.type()); }
    // Serves two tests: as a listener that fails, and as a second operation with the same
    // signature as OnInt.
    void Throw(const GameEvent<int>&) { throw std::runtime_error("listener broke"); }
};

using IntListener = EventListener<GameEvent<int>>;

TEST(GameEventDispatcher, ListenersRunInOrderAndAreRemovedByOwnerAndOperation) {
    GameEventDispatcher bus;
    std::vector<std::string> calls;
    Recorder a{calls, "a:"};
    Recorder b{{}, "b:"};
    // A listener is identified by its owner and its operation, not by the object registered, so a
    // temporary is enough here and for the removal later.
    bus.AddEventListener(events::kGetExp, IntListener(&a, &Recorder::OnInt));
    bus.AddEventListener(events::kGetExp, IntListener(&b, &Recorder::OnInt));

    bus.DispatchEvent(events::kGetExp, 30);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"a:event_getexp=30"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"b:event_getexp=30"}));

    // A newly made listener for the same owner and operation matches; b stays.
    bus.RemoveEventListener(events::kGetExp, IntListener(&a, &Recorder::OnInt));
    bus.DispatchEvent(events::kGetExp, 5);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 2u);

    // Another operation of the same owner does not match.
    bus.RemoveEventListener(events::kGetExp, IntListener(&b, &Recorder::Throw));
    EXPECT_TRUE(bus.HasListeners(events::kGetExp));
    bus.RemoveEventListener(events::kGetExp, IntListener(&b, &Recorder::OnInt));
    EXPECT_FALSE(bus.HasListeners(events::kGetExp));
    // Dispatching after the last listener has gone is allowed and reaches nobody.
    bus.DispatchEvent(events::kGetExp, 6);
    EXPECT_EQ(b.calls.size(), 2u);
}

TEST(GameEventDispatcher, AListenerAddedTwiceRunsTwiceAndIsRemovedOnceAtATime) {
    GameEventDispatcher bus;
    Recorder r;
    bus.AddEventListener(events::kUpdateMission, IntListener(&r, &Recorder::OnInt));
    bus.AddEventListener(events::kUpdateMission, IntListener(&r, &Recorder::OnInt));
    bus.DispatchEvent(events::kUpdateMission, 1);
    EXPECT_EQ(r.calls.size(), 2u);
    // Takes out one of the two equal registrations: two calls from the first dispatch plus one
    // from the second make three.
    bus.RemoveEventListener(events::kUpdateMission, IntListener(&r, &Recorder::OnInt));
    bus.DispatchEvent(events::kUpdateMission, 1);
    EXPECT_EQ(r.calls.size(), 3u);
}

TEST(GameEventDispatcher, OnlyListenersOfTheSameRecordTypeAreCalled) {
    GameEventDispatcher bus;
    Recorder r;
    engine::LogCapture log;
    bus.AddEventListener(events::kUpdateCoin,
                         EventListener<GameEvent<double>>(&r, &Recorder::OnDouble));
    // The payload's type selects the record type, and 12 is not converted to 12.0. A caller that
    // passes an int to listeners of doubles gets silence, not an error.
    bus.DispatchEvent(events::kUpdateCoin, 12);  // an integer record: nobody listens to it
    EXPECT_TRUE(r.calls.empty());
    bus.DispatchEvent(events::kUpdateCoin, 12.0);
    EXPECT_EQ(r.calls.size(), 1u);

    // A listener of another record type cannot join the chain of that name.
    bus.AddEventListener(events::kUpdateCoin, IntListener(&r, &Recorder::OnInt));
    // The mismatch is reported as one error line and the listener is dropped, so the int
    // dispatched next reaches nobody and the count stays at 1.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    bus.DispatchEvent(events::kUpdateCoin, 3);
    EXPECT_EQ(r.calls.size(), 1u);

    bus.AddEventListener(events::kTriggerTryCar,
                         EventListener<GameEvent<>>(&r, &Recorder::OnNothing));
    // With no payload the record is a GameEvent<>, which still carries the event's name in type().
    bus.DispatchEvent(events::kTriggerTryCar);
    ASSERT_FALSE(r.calls.empty());
    EXPECT_EQ(r.calls.back(), "event_triggertrycar");
    // A name that was never registered must be accepted without a throw.
    bus.DispatchEvent("nobody_listens", 1);
}

TEST(GameEventDispatcher, EmptyNamesAreIgnored) {
    GameEventDispatcher bus;
    Recorder r;
    bus.AddEventListener("", IntListener(&r, &Recorder::OnInt));
    // Adding under the empty name is dropped at once; the dispatch and the removal that follow
    // must be harmless too.
    EXPECT_FALSE(bus.HasListeners(""));
    bus.DispatchEvent("", 1);
    EXPECT_TRUE(r.calls.empty());
    bus.RemoveEventListener("", IntListener(&r, &Recorder::OnInt));
}

TEST(GameEventDispatcher, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    GameEventDispatcher bus;
    Recorder r;
    engine::LogCapture log;
    // The throwing listener is registered first, so the second one's entry proves that the chain
    // went on after the exception.
    bus.AddEventListener(events::kGetExp, IntListener(&r, &Recorder::Throw));
    bus.AddEventListener(events::kGetExp, IntListener(&r, &Recorder::OnInt));
    bus.DispatchEvent(events::kGetExp, 2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"event_getexp=2"}));
    EXPECT_TRUE(log.Contains("event_getexp"));
    EXPECT_TRUE(log.Contains("listener broke"));
}

TEST(GameEventDispatcher, ChangesDuringADispatchApplyFromTheNextOne) {
    GameEventDispatcher bus;
    std::vector<std::string> calls;
    // Only its address is used, as the common owner; the listeners differ by their operation
    // names.
    int token = 0;
    EventListener<GameEvent<int>> late(&token, "late",
                                       [&](const GameEvent<int>&) { calls.push_back("late"); });
    // Changes the chain from inside a dispatch. Because a running dispatch keeps to the list it
    // started with, second still runs this time and late does not.
    EventListener<GameEvent<int>> first(&token, "first", [&](const GameEvent<int>&) {
        calls.push_back("first");
        bus.AddEventListener(events::kGetExp, late);
        bus.RemoveEventListener(events::kGetExp,
                                EventListener<GameEvent<int>>(&token, "second", {}));
    });
    EventListener<GameEvent<int>> second(&token, "second",
                                         [&](const GameEvent<int>&) { calls.push_back("second"); });
    bus.AddEventListener(events::kGetExp, first);
    bus.AddEventListener(events::kGetExp, second);

    bus.DispatchEvent(events::kGetExp, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // This dispatch starts from the changed list. Its own first call adds late once more, which
    // only a third dispatch would show.
    bus.DispatchEvent(events::kGetExp, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(GameEventDispatcher, RecordsWithTwoPayloadsAndDispose) {
    GameEventDispatcher bus;
    std::string seen;
    int owner = 0;
    bus.AddEventListener("pair", EventListener<GameEvent<int, std::string>>(
                                     &owner, "pair", [&](const GameEvent<int, std::string>& e) {
                                         seen = std::to_string(e.first()) + e.second();
                                     }));
    // The payload is made a std::string explicitly so that its type agrees with the listener's
    // GameEvent<int, std::string>.
    bus.DispatchEvent("pair", 4, std::string("x"));
    EXPECT_EQ(seen, "4x");
    // Disposing drops the registered listeners, and the dispatcher can still be queried
    // afterwards.
    bus.Dispose();
    EXPECT_TRUE(bus.IsDisposed());
    EXPECT_FALSE(bus.HasListeners("pair"));
}

}  // namespace
}  // namespace game
