/*
 * Checks the bridge between engine code and Java classes in both directions. Calls go out through
 * static JavaBridge functions and are answered by a FakeJavaSdk while one exists; without it they
 * report Absent. Messages come back through a queue: SendMessage only stores them, and Pump,
 * called directly or by an attached frame loop, hands them to the named object in the scene. The
 * bridge's state is static, so the fixture resets it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/java/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Inbox : public Component {
  public:
    std::vector<std::string> received;
    std::function<void()> onReceive;
    void OnMessage(std::string_view method, const std::string& payload) override {
        received.push_back(std::string(method) + ":" + payload);
        // Called after the message is stored, so the hook can tell from the size of received which
        // delivery it is in.
        if (onReceive) onReceive();
    }
};

class JavaBridgeTest : public ::testing::Test {
  protected:
    // The bridge and the clock are static and would otherwise carry queued messages and time into
    // the next test.
    ~JavaBridgeTest() override {
        JavaBridge::Reset();
        Time::Reset();
    }
    Scene scene;
    LogCapture log;
};

// No fake is created here. Absent is an expected state and logs no error, unlike Failed, which
// does.
TEST_F(JavaBridgeTest, WithoutClassesEveryCallIsAbsent) {
    EXPECT_FALSE(JavaBridge::Present());
    EXPECT_EQ(JavaBridge::CallStatic("a.B", "M", {"{}"}).status, JavaResult::Status::Absent);
    EXPECT_EQ(JavaBridge::GetStaticField("a.B", "f").status, JavaResult::Status::Absent);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(JavaBridgeTest, FakeRecordsCallsAndAnswersAsScripted) {
    // Constructing the fake with its class names is enough to make the bridge report Present; no
    // separate registration follows.
    FakeJavaSdk sdk({"a.B"});
    sdk.Returns("a.B", "Ready", "true");
    sdk.SetStaticField("a.B", "flag", "false");
    EXPECT_TRUE(JavaBridge::Present());

    JavaResult ready = JavaBridge::CallStatic("a.B", "Ready", {"{\"x\":1}"});
    EXPECT_TRUE(ready.done());
    EXPECT_EQ(ready.value, "true");
    // A method without a script still succeeds, but has no value. The empty argument stands for
    // null and is recorded as such, distinct from an empty string.
    JavaResult plain = JavaBridge::CallStatic("a.B", "Unscripted", {std::nullopt, "name"});
    EXPECT_TRUE(plain.done());
    EXPECT_FALSE(plain.value.has_value());
    EXPECT_EQ(JavaBridge::GetStaticField("a.B", "flag").value, "false");

    // Two calls, although three requests were made: reading a static field is not recorded as a
    // call.
    ASSERT_EQ(sdk.calls().size(), 2u);
    EXPECT_EQ(sdk.calls()[0].json(), "{\"x\":1}");
    EXPECT_EQ(sdk.calls()[1].args, (std::vector<JavaArg>{std::nullopt, "name"}));
    EXPECT_EQ(sdk.CallsTo("a.B", "Ready").size(), 1u);
}

TEST_F(JavaBridgeTest, MissingClassMethodOrFieldFailsWithALogLine) {
    FakeJavaSdk sdk({"a.B"});
    sdk.Missing("a.B", "Gone");
    struct Case {
        const char* what;
        // The calls run while the table is being built, so all three errors are logged before the
        // loop starts.
        JavaResult result;
    } cases[] = {
        {"missing class", JavaBridge::CallStatic("x.Y", "M")},
        {"missing method", JavaBridge::CallStatic("a.B", "Gone")},
        {"missing field", JavaBridge::GetStaticField("a.B", "nothing")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.status, JavaResult::Status::Failed) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    // Failed calls leave no record, not even the one to a class the fake knows.
    EXPECT_TRUE(sdk.calls().empty());
}

TEST_F(JavaBridgeTest, MessagesArriveOnlyAtTheNextPump) {
    auto& inbox = scene.CreateObject("Receiver").AddComponent<Inbox>();
    JavaBridge::SendMessage("Receiver", "Answer", "1|Close|");
    EXPECT_TRUE(inbox.received.empty());
    // A message sent while delivering waits for the following pump.
    inbox.onReceive = [&] {
        // Sends on the first delivery only; without the size check each delivery would queue
        // another message.
        if (inbox.received.size() == 1) JavaBridge::SendMessage("Receiver", "Answer", "second");
    };
    // Pump returns how many messages it delivered. The one sent meanwhile is left pending, so a
    // receiver that answers itself cannot keep a single pump running forever.
    EXPECT_EQ(JavaBridge::Pump(scene), 1u);
    EXPECT_THAT(inbox.received, ElementsAre("Answer:1|Close|"));
    EXPECT_EQ(JavaBridge::PendingMessages(), 1u);
    JavaBridge::Pump(scene);
    EXPECT_THAT(inbox.received, ElementsAre("Answer:1|Close|", "Answer:second"));
}

TEST_F(JavaBridgeTest, MessageForAMissingObjectIsDroppedWithAWarning) {
    JavaBridge::SendMessage("Nobody", "Answer", "x");
    // Nothing was delivered, and the message is not kept for a later pump in case the object
    // appears.
    EXPECT_EQ(JavaBridge::Pump(scene), 0u);
    EXPECT_EQ(JavaBridge::PendingMessages(), 0u);
    EXPECT_TRUE(log.Contains("Nobody"));
}

TEST_F(JavaBridgeTest, AttachedLoopDeliversAtTheStartOfTheNextFrame) {
    ManualClock clock;
    FrameLoop loop(scene, clock);
    JavaBridge::Attach(loop);
    auto& inbox = scene.CreateObject("Receiver").AddComponent<Inbox>();
    JavaBridge::SendMessage("Receiver", "Answer", "payload");
    // One frame delivers the message without a direct call to Pump.
    loop.StepManual(clock, 0.02);
    EXPECT_THAT(inbox.received, ElementsAre("Answer:payload"));
}

}  // namespace
}  // namespace engine
