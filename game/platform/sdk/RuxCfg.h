#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "game/platform/config/OnlineValues.h"

namespace game {

// The game's view of the remote configuration: whether ads are allowed, the named feature
// switches, the online parameters, the test price and the wait for the configuration sync.
// Before a configuration is applied every switch is on, the test price is 0 and the online
// parameters read as their records' defaults.
class RuxCfg {
  public:
    // The named switches of the console; the member's name is the switch name.
    enum class ModuleType {
        hutui = 0,
        wugan = 1,
        lockscreen = 2,
        gdt = 3,
        yixin = 4,
        taokouling = 5
    };
    static std::string_view ToString(ModuleType type);

    // True when the configuration does not shield ads.
    static bool adOpen();
    // True once the configuration is synced.
    static bool config();
    // Runs the action once the configuration is synced (at once when it already is).
    static void WaitForData(std::function<void()> action);

    // False only when the switch of exactly that name holds exactly the state "off".
    static bool GetModuleState(ModuleType type);
    static bool GetModuleState(std::string_view name);
    // Stores the state under the name; a later state for the same name replaces the earlier.
    static void SetModuleState(const std::string& name, const std::string& state);

    // The online parameters read as a record T (a type with `static T FromOnline(const
    // platform::OnlineValues&)`). Never fails towards the caller: without parameters, or when
    // they cannot be read (logged), a T with its defaults.
    template <typename T>
    static T GetOnlineParam();

    // Above 0 it replaces the price of every purchase; set by the configuration.
    static inline float testPrice = 0;
    // Switch name -> state, as the configuration gave them.
    static inline std::map<std::string, std::string, std::less<>> moduleStates;
    // The online parameter list (JSON text), as the configuration gave it.
    static inline std::optional<std::string> onlineParam;
};

template <typename T>
T RuxCfg::GetOnlineParam() {
    if (!onlineParam || onlineParam->empty()) return T{};
    try {
        return T::FromOnline(platform::OnlineValues::Read(*onlineParam));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Online parameters unreadable, defaults used: ") + e.what());
        return T{};
    }
}

}  // namespace game
