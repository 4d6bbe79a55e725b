/*
 * Carries the SDK's answers back to the handlers of the request they belong to. Set files a table
 * under a new id, the id travels with the request, and a message "id|event|payload" comes back
 * through OnMessage to ExternCallback, which looks up the table and runs the event's handlers. Get
 * leaves the entry in place, so one request can receive several answers.
 */
#include "game/platform/sdk/RuxCallbackManager.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/platform/sdk/JsonText.h"

namespace game::Rux {

std::string Guid::New() {
    return engine::Guid::NewText();
}

std::map<std::string, std::shared_ptr<CallbackInfo>>& CallbackManager::Callbacks() {
    // Made on first use, so Set and Get work even before Init has created the receiving object.
    static std::map<std::string, std::shared_ptr<CallbackInfo>> callbacks;
    return callbacks;
}

void CallbackManager::Init(engine::Scene& scene) {
    // Later calls do nothing, so a second receiver is not made; the object itself outlives scene
    // loads through setDontDestroyOnLoad.
    if (ins_) return;
    engine::GameObject& object = scene.CreateObject(std::string(kObjectName));
    ins_ = &object.AddComponent<CallbackManager>();
    object.setDontDestroyOnLoad(true);
}

std::string CallbackManager::Set(std::shared_ptr<CallbackInfo> table) {
    if (!table) table = std::make_shared<CallbackInfo>();
    std::string id = Guid::New();
    Callbacks()[id] = std::move(table);
    return id;
}

std::shared_ptr<CallbackInfo> CallbackManager::Get(const std::string& id) {
    auto& callbacks = Callbacks();
    auto it = callbacks.find(id);
    // An unknown id gives a new empty table that is not stored, so running it does nothing and
    // callers need no null check.
    return it != callbacks.end() ? it->second : std::make_shared<CallbackInfo>();
}

void CallbackManager::OnMessage(std::string_view method, const std::string& payload) {
    if (method == kMethod) ExternCallback(payload);
}

void CallbackManager::ExternCallback(std::string_view message) {
    // id|event|payload; fields past the third are ignored, so a payload ends at its first "|".
    std::vector<std::string_view> fields;
    size_t start = 0;
    // "x|y|a|b" gives "x", "y" and "a"; "x|y|" gives an empty third field and is accepted; "x|y"
    // gives two fields and is dropped below.
    while (fields.size() < 3) {
        size_t bar = message.find('|', start);
        fields.push_back(message.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (fields.size() < 3) {
        engine::Log::Error("ExternCallback: malformed message dropped (" +
                           std::to_string(fields.size()) +
                           " of 3 fields): " + platform::LoggedAnswer(message));
        return;
    }
    std::string id(fields[0]);
    // Run finds a chain by the exact argument type, so the payload must be a std::string; a
    // string_view would miss the handlers that take a text.
    std::string payload(fields[2]);
    engine::Log::Info("ExternCallback = " + platform::LoggedAnswer(id) + " - " +
                      platform::LoggedAnswer(fields[1]) + " - " + platform::LoggedAnswer(payload));
    std::optional<EventType> event = ParseEventType(fields[1]);
    if (!event) {
        engine::Log::Error("ExternCallback: unknown event \"" + std::string(fields[1]) +
                           "\", message dropped");
        return;
    }
    std::shared_ptr<CallbackInfo> table = Get(id);
    // An empty payload reaches only handlers without arguments, any other only those taking one
    // text, so a handler for an event that may come either way must be added in both forms.
    if (payload.empty())
        table->Run(*event);
    else
        table->Run(*event, payload);
}

}  // namespace game::Rux
