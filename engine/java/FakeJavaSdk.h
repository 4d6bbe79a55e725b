#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/java/JavaBridge.h"

namespace engine {

// A scriptable Java side for tests. While it lives, its classes are registered with the bridge
// (so the program runs as on the phone); it records every call and answers as scripted:
// a scripted answer runs, an unscripted method of one of its classes returns nothing, a method
// marked missing fails as a Java call to an absent method does, and a field reads its scripted
// value (an unscripted field is missing). Answers reach the program as queued text messages
// (Send), delivered at the next JavaBridge::Pump.
class FakeJavaSdk {
  public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<JavaArg> args;
        // The first argument, the JSON text of most calls; empty when there is none or null.
        std::string json() const { return !args.empty() && args[0] ? *args[0] : std::string(); }
    };
    using Answer = std::function<std::optional<std::string>(const Call&)>;

    explicit FakeJavaSdk(std::vector<std::string> classNames);
    ~FakeJavaSdk();  // unregisters everything: the Java side is absent again
    FakeJavaSdk(const FakeJavaSdk&) = delete;
    FakeJavaSdk& operator=(const FakeJavaSdk&) = delete;

    void On(std::string_view className, std::string_view method, Answer answer);
    void Returns(std::string_view className, std::string_view method, std::string value);
    void Missing(std::string_view className, std::string_view method);
    void SetStaticField(std::string_view className, std::string_view field,
                        std::optional<std::string> value);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> CallsTo(std::string_view className, std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    // Queues a message from the Java side to a scene object.
    static void Send(std::string objectName, std::string method, std::string message) {
        JavaBridge::SendMessage(std::move(objectName), std::move(method), std::move(message));
    }

  private:
    class Stand;
    using MemberKey = std::pair<std::string, std::string>;

    std::optional<std::string> Dispatch(const std::string& className, std::string_view method,
                                        const std::vector<JavaArg>& args);
    std::optional<std::string> Field(const std::string& className, std::string_view field);

    std::vector<std::string> classNames_;
    std::vector<Call> calls_;
    std::map<MemberKey, Answer> answers_;
    std::map<MemberKey, bool> missing_;
    std::map<MemberKey, std::optional<std::string>> fields_;
};

}  // namespace engine
