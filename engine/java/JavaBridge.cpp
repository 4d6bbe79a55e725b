/*
 * Carries calls out to registered Java classes and text messages back to scene objects, both
 * through one process-wide BridgeState. Calls run at once through Invoke, which finds the class
 * and turns exceptions into a Failed result. Messages wait in the queue until Pump, called
 * directly or by the hook from Attach, hands them to their objects.
 */
#include "engine/java/JavaBridge.h"

#include <deque>
#include <map>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

struct QueuedMessage {
    std::string objectName;
    std::string method;
    std::string message;
};

struct BridgeState {
    // std::less<> lets find take a string_view without building a string first.
    std::map<std::string, std::shared_ptr<JavaClass>, std::less<>> classes;
    std::deque<QueuedMessage> queue;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

std::string Describe(std::string_view className, std::string_view member) {
    std::string text(className);
    text += '.';
    text += member;
    return text;
}

// Finds the class or logs why the call fails.
std::shared_ptr<JavaClass> Lookup(std::string_view className, std::string_view member) {
    auto& classes = State().classes;
    auto it = classes.find(className);
    if (it == classes.end()) {
        Log::Error("Java: no class " + std::string(className) + " for " +
                   Describe(className, member));
        return nullptr;
    }
    return it->second;
}

template <typename Fn>
JavaResult Invoke(std::string_view className, std::string_view member, Fn&& fn) {
    // The empty result has status Absent. Once any class is registered, an unknown class name
    // gives Failed instead.
    if (!JavaBridge::Present()) return {};
    // This shared_ptr keeps the class alive even if the call itself unregisters it or resets the
    // bridge.
    std::shared_ptr<JavaClass> javaClass = Lookup(className, member);
    if (!javaClass) return {JavaResult::Status::Failed, std::nullopt};
    try {
        return {JavaResult::Status::Done, fn(*javaClass)};
    } catch (const std::exception& e) {
        Log::Error("Java: " + Describe(className, member) + " failed: " + e.what());
    } catch (...) {
        Log::Error("Java: " + Describe(className, member) + " failed");
    }
    return {JavaResult::Status::Failed, std::nullopt};
}

}  // namespace

void JavaBridge::RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass) {
    // Registering a name again replaces the earlier class.
    State().classes[std::move(name)] = std::move(javaClass);
}

void JavaBridge::UnregisterClass(std::string_view name) {
    auto& classes = State().classes;
    // Erases through the iterator, since erase by key would need a std::string before C++23.
    if (auto it = classes.find(name); it != classes.end()) classes.erase(it);
}

void JavaBridge::Reset() {
    State().classes.clear();
    // A batch that Pump has already taken is not in this queue, so a Reset from a handler does not
    // stop the rest of it.
    State().queue.clear();
}

bool JavaBridge::Present() {
    return !State().classes.empty();
}

JavaResult JavaBridge::CallStatic(std::string_view className, std::string_view method,
                                  std::vector<JavaArg> args) {
    return Invoke(className, method,
                  [&](JavaClass& javaClass) { return javaClass.CallStatic(method, args); });
}

JavaResult JavaBridge::GetStaticField(std::string_view className, std::string_view field) {
    return Invoke(className, field,
                  [&](JavaClass& javaClass) { return javaClass.GetStatic(field); });
}

void JavaBridge::SendMessage(std::string objectName, std::string method, std::string message) {
    State().queue.push_back({std::move(objectName), std::move(method), std::move(message)});
}

size_t JavaBridge::Pump(Scene& scene) {
    // Only what is queued now; a handler's new requests are answered on a later pump.
    if (State().queue.empty()) return 0;
    std::deque<QueuedMessage> batch;
    // The swap leaves the shared queue empty, so handlers can append to it while the loop walks
    // the batch. If the handler of the sole message sends another, PendingMessages is 1 after this
    // pump.
    batch.swap(State().queue);
    size_t delivered = 0;
    for (QueuedMessage& m : batch) {
        // Looked up for each message, because an earlier handler in the batch may have changed the
        // scene.
        GameObject* target = scene.Find(m.objectName);
        if (!target) {
            Log::Warning("Java: message " + m.method + " for missing object " + m.objectName +
                         " dropped");
            continue;
        }
        target->SendMessage(m.method, m.message);
        // Counts messages whose object was found, whatever the object did with them: three queued
        // with one object missing gives 2.
        ++delivered;
    }
    return delivered;
}

size_t JavaBridge::PendingMessages() {
    return State().queue.size();
}

int JavaBridge::Attach(FrameLoop& loop) {
    // The hook holds a reference to the loop, which must outlive it, and asks for scene() on each
    // run instead of keeping the scene from the time of attaching.
    return loop.AddHook(FrameLoop::Phase::Input, [&loop] { Pump(loop.scene()); });
}

}  // namespace engine
