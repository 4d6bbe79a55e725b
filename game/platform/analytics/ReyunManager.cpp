/*
 * Creates the persistent reporter object once and passes its reports to the Java class by static
 * calls, made only where platform::OnPhone() is true.
 */
#include "game/platform/analytics/ReyunManager.h"

#include <string>

#include "engine/java/JavaBridge.h"
#include "engine/scene/Scene.h"
#include "game/platform/services/PlatformServices.h"

namespace game::Rux::SDK::reyun {
namespace {

// The result tells whether the Java call was done; OnInit uses it to stop early.
bool Report(const char* method, std::vector<engine::JavaArg> args) {
    return engine::JavaBridge::CallStatic(Manager::kJavaClass, method, std::move(args)).done();
}

}  // namespace

void Manager::Init(engine::Scene& scene) {
    if (ins_) return;
    engine::GameObject& object = scene.CreateObject(std::string(kObjectName));
    ins_ = &object.AddComponent<Manager>();
    object.setDontDestroyOnLoad(true);
    // The object is made on every platform; only the report depends on the phone.
    if (platform::OnPhone()) Report("Event", {std::nullopt, "reyun_Scene_Load"});
}

void Manager::OnInit() {
    if (!platform::OnPhone()) return;
    // A failing call skips the ones after it.
    if (Report("Register", {std::nullopt}) && Report("Loggedin", {std::nullopt}))
        Report("Event", {std::nullopt, "reyun_Scene_Start"});
}

}  // namespace game::Rux::SDK::reyun
