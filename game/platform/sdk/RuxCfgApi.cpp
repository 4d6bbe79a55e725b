/*
 * Holds actions back until the configuration is synced and reports the sync and shield flags. On
 * the phone the action becomes the Complete handler of a callback table, whose id travels to Java
 * as "cbi". Elsewhere it joins waitList, which _WaitSync runs and empties once _synced is true.
 * setSynced only writes the flag, so actions already waiting run at the next _WaitSync call.
 */
#include "game/platform/sdk/RuxCfgApi.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/services/PlatformServices.h"

namespace game::Rux::CFG {

void Api::WaitSync(Action action) {
    if (!platform::OnPhone()) {
        _WaitSync(std::move(action));
        return;
    }
    auto table = std::make_shared<Rux::CallbackInfo>();
    table->Set(EventType::Complete, std::move(action));
    platform::Json json;
    json["cbi"] = CallbackManager::Set(table);
    engine::JavaBridge::CallStatic(kJavaClass, "WaitSync", {platform::WriteJson(json)});
}

void Api::_WaitSync(Action action) {
    // A null action adds nothing but still lets a synced list run, so _WaitSync({}) after
    // setSynced(true) releases what waits.
    if (action) waitList.push_back(std::move(action));
    if (!_synced) return;
    // Take the list first: an action that waits again runs at once, inside its own call, and
    // cannot disturb this run.
    std::vector<Action> ready;
    ready.swap(waitList);
    for (Action& waiting : ready) {
        // The actions have already left waitList, so an exception escaping here would lose the
        // ones behind it.
        try {
            waiting();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Waiting action threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("Waiting action threw");
        }
    }
}

bool Api::synced() {
    if (!platform::OnPhone()) return _synced;
    return platform::JavaBool(engine::JavaBridge::GetStaticField(kJavaFlags, "synced"),
                              "CFG.synced", false);
}

bool Api::shield() {
    if (!platform::OnPhone()) return _shield;
    // Unreadable flags keep ads off.
    return platform::JavaBool(engine::JavaBridge::GetStaticField(kJavaFlags, "shield"),
                              "CFG.shield", true);
}

}  // namespace game::Rux::CFG
