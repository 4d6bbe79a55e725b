#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class FrameLoop;

// One argument of a Java static call: a text, or Java's null.
using JavaArg = std::optional<std::string>;

// Thrown by a stand-in class for a method or field the Java side does not have.
class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A stand-in for one Java class of the phone build: its static methods and static fields.
// Every value crosses the bridge as text (a bool as "true"/"false", a number in decimal).
class JavaClass {
  public:
    virtual ~JavaClass() = default;
    // Runs a static method; none for a method without a result.
    virtual std::optional<std::string> CallStatic(std::string_view method,
                                                  const std::vector<JavaArg>& args) = 0;
    // Reads a static field; none for a null value.
    virtual std::optional<std::string> GetStatic(std::string_view field) = 0;
};

// The outcome of a call across the bridge.
struct JavaResult {
    enum class Status {
        Absent,  // no Java side at all (the desktop build): the caller takes its local fallback
        Done,    // the call ran
        Failed,  // missing class, method or field, or the Java side threw; already logged
    };
    Status status = Status::Absent;
    std::optional<std::string> value;

    bool done() const { return status == Status::Done; }
};

// The stand-in for the phone's Java interop. Stand-in classes register by their Java name; while
// none is registered the Java side is absent, every call answers Absent and callers run their
// local fallbacks, which is how the desktop game runs.
//
// The Java side answers asynchronously with text messages to a named scene object. Such a
// message is queued and delivered by Pump, never inside the call that caused it, so an answer
// always arrives on a later frame: Attach adds an input-phase hook to a frame loop that pumps
// once per frame; tests without a loop call Pump themselves.
//
// One bridge per process (there is one Java VM); everything runs on the main thread.
class JavaBridge {
  public:
    static void RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass);
    static void UnregisterClass(std::string_view name);
    // No classes and no queued messages: the Java side is absent again.
    static void Reset();
    // True while any class is registered: the program runs with its Java side.
    static bool Present();

    static JavaResult CallStatic(std::string_view className, std::string_view method,
                                 std::vector<JavaArg> args = {});
    static JavaResult GetStaticField(std::string_view className, std::string_view field);

    // The Java side's send: queues `message` for method `method` of the object named
    // `objectName`.
    static void SendMessage(std::string objectName, std::string method, std::string message);
    // Delivers the messages queued before this call, in order, through GameObject::SendMessage
    // to the active object of that name; a message for a missing object is logged and dropped.
    // Messages queued during delivery wait for the next pump. Returns the number delivered.
    static size_t Pump(Scene& scene);
    static size_t PendingMessages();
    // Pumps into the loop's scene at the input phase of every frame; returns the hook id.
    static int Attach(FrameLoop& loop);
};

}  // namespace engine
