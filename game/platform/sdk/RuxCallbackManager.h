#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/sdk/RuxCallbackInfo.h"

namespace engine {
class Scene;
}

namespace game::Rux {

// New callback ids: a random GUID as 32 lower-case hexadecimal digits, no hyphens or braces.
struct Guid {
    static std::string New();
};

// The process-wide registry of request handler tables, and the receiver of the Java side's
// answers. An answer is the text "id|event|payload" sent to the scene object "CallbackManager"
// with the method "ExternCallback"; it runs the handlers that the id's table holds for the event.
// Entries are never removed: a request may be answered any number of times.
class CallbackManager : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "CallbackManager";
    static constexpr std::string_view kMethod = "ExternCallback";

    // The component on the persistent object, or null before Init (or once that object is gone).
    static CallbackManager* ins() { return ins_.get(); }
    static const std::map<std::string, std::shared_ptr<CallbackInfo>>& callbacks() {
        return Callbacks();
    }

    // Creates the persistent object "CallbackManager" with this component unless it exists.
    static void Init(engine::Scene& scene);
    // Registers the table under a new callback id and returns the id.
    static std::string Set(std::shared_ptr<CallbackInfo> table);
    // The registered table, or a new empty one (not stored) for an unknown id.
    static std::shared_ptr<CallbackInfo> Get(const std::string& id);

    void OnMessage(std::string_view method, const std::string& payload) override;

  private:
    static std::map<std::string, std::shared_ptr<CallbackInfo>>& Callbacks();
    static void ExternCallback(std::string_view message);

    static inline engine::Ref<CallbackManager> ins_;
};

}  // namespace game::Rux
