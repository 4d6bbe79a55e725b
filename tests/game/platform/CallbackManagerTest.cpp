/*
 * Feeds the callback manager messages of the form id|event|payload and checks which handlers of
 * the table registered under that id run. An empty payload runs the handlers without an argument,
 * any other payload the ones that take text. Set hands out the id, and the table stays registered
 * after an answer, so one id can be answered repeatedly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "PlatformFixture.h"
#include "game/platform/sdk/CallbackInfo.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using Key = Rux::DevKit::EventType;

class CallbackManagerTest : public PlatformTest {
  protected:
    CallbackManagerTest() {
        // Reward gets both kinds of handler but Complete only the one with text, so an empty
        // payload for Complete has nothing to run. Each handler records its name and argument in
        // ran.
        auto table = std::make_shared<CallbackInfo>();
        table->Add(Key::发放奖励, [this] { ran.push_back("Reward()"); });
        table->Add<std::string>(
            Key::发放奖励, [this](const std::string& p) { ran.push_back("Reward(" + p + ")"); });
        table->Add<std::string>(
            Key::结束, [this](const std::string& p) { ran.push_back("Complete(" + p + ")"); });
        id = Rux::CallbackManager::Set(table);
    }
    std::vector<std::string> ran;
    std::string id;
};

TEST_F(CallbackManagerTest, PersistentObjectIsMadeOnce) {
    // However the objects came to be, exactly one root of this name may exist after this call, and
    // it has to survive a scene change.
    platform::CreatePersistentObjects(scene);
    int managers = 0;
    for (engine::GameObject* root : scene.roots())
        managers += root->name() == "CallbackManager";
    EXPECT_EQ(managers, 1);
    ASSERT_NE(Rux::CallbackManager::ins(), nullptr);
    EXPECT_TRUE(Rux::CallbackManager::ins()->gameObject().dontDestroyOnLoad());
}

TEST_F(CallbackManagerTest, PayloadChoosesTheChainThatRuns) {
    struct Case {
        std::string tail;  // after "id|"
        std::vector<std::string> ran;
    } cases[] = {
        {"Reward|", {"Reward()"}},
        {"Complete|[{\"a\":1}]", {"Complete([{\"a\":1}])"}},
        {"Reward|cut|here|and here", {"Reward(cut)"}},
        {"Complete|", {}},  // no handler without arguments
        {"Close|x", {}},
    };
    for (const Case& c : cases) {
        // All cases answer the same id, so the handlers of the case before must be forgotten
        // first. A third "|" ends the payload: "cut|here|and here" arrives as "cut".
        ran.clear();
        Deliver(id + "|" + c.tail);
        EXPECT_EQ(ran, c.ran) << c.tail;
    }
    EXPECT_TRUE(log.Contains("ExternCallback = " + id + " - Reward - cut"));
}

TEST_F(CallbackManagerTest, AnsweredIdRunsAgainOnTheNextMessage) {
    Deliver(id + "|Reward|");
    Deliver(id + "|Reward|");
    EXPECT_THAT(ran, ElementsAre("Reward()", "Reward()"));
}

TEST_F(CallbackManagerTest, MalformedMessagesAreLoggedAndRunNothing) {
    // Compared again at the end, so that a message which cannot be read neither adds nor removes a
    // table.
    size_t registered = Rux::CallbackManager::callbacks().size();
    const std::string messages[] = {
        id + "|Reward",  // two fields
        id,              // one field
        "",
        id + "|reward|",    // wrong letter case
        id + "|Rewards|x",  // no such event
        id + "|4|",         // a number is no event name
    };
    for (const std::string& m : messages) {
        // Cleared for each message, so each one has to log exactly one error by itself.
        log.Clear();
        Deliver(m);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << m;
    }
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Rux::CallbackManager::callbacks().size(), registered);
}

TEST_F(CallbackManagerTest, UnknownIdOnlyLogsTheMessage) {
    size_t registered = Rux::CallbackManager::callbacks().size();
    Deliver("00000000000000000000000000000000|Reward|");
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains("ExternCallback = 00000000000000000000000000000000 - Reward - "));
    // The message is well formed, so an id nobody registered is no error, unlike the malformed
    // messages above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Rux::CallbackManager::callbacks().size(), registered);
    // Get of an unknown id is an empty table that is not stored.
    EXPECT_FALSE(Rux::CallbackManager::Get("nope")->Get(Rux::EventType::Reward).has_value());
    EXPECT_EQ(Rux::CallbackManager::callbacks().count("nope"), 0u);
}

// The handlers get the whole payload; the log only its start and its length.
TEST_F(CallbackManagerTest, AHugeAnswerIsLoggedOnlyByItsStart) {
    // A run of "[" is not valid JSON, so its arrival shows that the text is handed on unparsed.
    // The recorded entry is 8,000,000 bytes plus the 10 of "Complete()".
    const std::string payload(8'000'000, '[');
    Deliver(id + "|Complete|" + payload);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].size(), payload.size() + std::string("Complete()").size());
    Deliver(std::string(1'000'000, 'x'));  // malformed: one field
    EXPECT_TRUE(log.Contains("(8000000 bytes)"));
    EXPECT_TRUE(log.Contains("(1000000 bytes)"));
    // Checks each line logged for both messages, since any of them could carry the payload.
    for (const auto& line : log.Lines())
        EXPECT_LT(line.text.size(), 700u) << line.text.substr(0, 80);
}

TEST_F(CallbackManagerTest, IdsAreDistinct32DigitLowerHex) {
    std::set<std::string> ids;
    const std::regex form("[0-9a-f]{32}");
    for (int i = 0; i < 1000; ++i) {
        std::string next = Rux::Guid::New();
        ASSERT_TRUE(std::regex_match(next, form)) << next;
        ids.insert(next);
    }
    // The set drops repeats, so 1000 entries mean that no two ids were equal.
    EXPECT_EQ(ids.size(), 1000u);
}

}  // namespace
}  // namespace game::testing
