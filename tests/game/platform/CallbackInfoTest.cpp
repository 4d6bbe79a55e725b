/*
 * Checks the table that keeps chains of handlers by event key and runs a chain in the order its
 * handlers were added. Handlers without an argument and handlers with one are kept apart, and a
 * run with a value reaches only handlers of that argument type. The game's CallbackInfo derives
 * from the Rux one and brings its own keys together with the SDK events of the same number, which
 * the plain Rux table does not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/platform/sdk/CallbackInfo.h"
#include "game/platform/sdk/RuxIapApi.h"

namespace game {
namespace {

using Rux::EventType;
using ::testing::ElementsAre;
using Key = Rux::DevKit::EventType;

TEST(CallbackInfoTest, HandlersRunInOrderAndAThrowingOneDoesNotStopTheNext) {
    engine::LogCapture log;
    Rux::CallbackInfo table;
    std::vector<int> ran;
    table.Add(EventType::Reward, [&] {
        ran.push_back(1);
        throw std::runtime_error("boom");
    });
    table.Add(EventType::Reward, [&] { ran.push_back(2); });
    EXPECT_NO_THROW(table.Run(EventType::Reward));
    EXPECT_THAT(ran, ElementsAre(1, 2));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(CallbackInfoTest, SetReplacesTheChainAndCloneKeepsTheOldOne) {
    Rux::CallbackInfo table;
    std::vector<std::string> ran;
    table.Add(EventType::Close, [&] { ran.push_back("added"); });
    // The clone has chains of its own, so the Set on the original below does not reach it.
    auto clone = table.Clone();
    table.Set(EventType::Close, [&] { ran.push_back("set"); });
    table.Run(EventType::Close);
    clone->Run(EventType::Close);
    EXPECT_THAT(ran, ElementsAre("set", "added"));

    table.Set(EventType::Close, nullptr);  // an empty entry
    // A key set to null has an entry with an empty chain, while a key never used has no entry; Get
    // tells the two apart.
    ASSERT_TRUE(table.Get(EventType::Close).has_value());
    EXPECT_TRUE(table.Get(EventType::Close)->empty());
    EXPECT_FALSE(table.Get(EventType::Expose).has_value());
}

TEST(CallbackInfoTest, OneArgumentHandlersAreFoundOnlyByTheirArgumentType) {
    engine::LogCapture log;
    Rux::CallbackInfo table;
    int texts = 0, lists = 0, none = 0;
    table.Add<std::string>(EventType::Complete, [&](const std::string&) { ++texts; });
    table.Add<Rux::IAP::ParamList>(EventType::Reward, [&](const Rux::IAP::ParamList&) { ++lists; });
    table.Add(EventType::Complete, [&] { ++none; });

    table.Run(EventType::Complete, std::string("[]"));
    table.Run(EventType::Reward, std::string("[]"));  // the Reward chain takes lists
    table.Run(EventType::Reward, Rux::IAP::ParamList{});
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(none, 0);

    // A handler of another signature cannot join a key's chain.
    table.Add<int>(EventType::Complete, [&](const int&) {});
    table.Add<Rux::IAP::ParamList>(EventType::Complete, [&](const Rux::IAP::ParamList&) {});
    // One error for the int handler and one for the list handler. The text chain outlives both
    // refusals, so the next run still raises texts to 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    table.Run(EventType::Complete, std::string("[]"));
    EXPECT_EQ(texts, 2);
}

TEST(CallbackInfoTest, AHandlerThatAddsHandlersChangesOnlyLaterRuns) {
    Rux::CallbackInfo table;
    int first = 0, later = 0;
    // The handler extends the very chain that is running and also adds a new key to the table. The
    // run has to keep to the handlers present when it began, or it would walk storage that has
    // moved.
    table.Add(EventType::Reward, [&] {
        ++first;
        for (int i = 0; i < 100; ++i)
            table.Add(EventType::Reward, [&] { ++later; });
        table.Set(EventType::Close, nullptr);
    });
    table.Run(EventType::Reward);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(later, 0);
    // This run meets the first handler and the 100 added by the run before; the 100 added now
    // would wait for a third.
    table.Run(EventType::Reward);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(later, 100);
}

TEST(CallbackInfoTest, GameKeysMeetTheSdkEventsOfTheSameNumber) {
    CallbackInfo game;
    int paid = 0;
    game.Add(Key::发放奖励, [&] { ++paid; });
    // One run goes through the base type with the SDK event, the other through the game key; both
    // reach the same handler, hence 2.
    static_cast<Rux::CallbackInfo&>(game).Run(EventType::Reward);
    game.Run(Key::发放奖励);
    EXPECT_EQ(paid, 2);

    // On a plain table a game key stays a key of its own, never reached by an SDK event.
    Rux::CallbackInfo plain;
    int reached = 0;
    plain.Add(Key::发放奖励, [&] { ++reached; });
    plain.Run(EventType::Reward);
    EXPECT_EQ(reached, 0);

    // A game key outside the known events passes unchanged.
    auto stray = static_cast<Key>(42);
    game.Add(stray, [&] { ++reached; });
    static_cast<Rux::CallbackInfo&>(game).Run(stray);
    EXPECT_EQ(reached, 1);
}

}  // namespace
}  // namespace game
