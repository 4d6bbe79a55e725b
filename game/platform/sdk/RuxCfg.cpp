/*
 * Answers the game's configuration questions from two sources. Ad permission and sync state are
 * asked of Rux::CFG::Api on every call, while switch states live in the static map moduleStates,
 * which SetModuleState fills and GetModuleState reads.
 */
#include "game/platform/sdk/RuxCfg.h"

#include "game/platform/sdk/RuxCfgApi.h"

namespace game {

std::string_view RuxCfg::ToString(ModuleType type) {
    switch (type) {
        case ModuleType::hutui:
            return "hutui";
        case ModuleType::wugan:
            return "wugan";
        case ModuleType::lockscreen:
            return "lockscreen";
        case ModuleType::gdt:
            return "gdt";
        case ModuleType::yixin:
            return "yixin";
        case ModuleType::taokouling:
            return "taokouling";
    }
    return "";
}

bool RuxCfg::adOpen() {
    return !Rux::CFG::Api::shield();
}

bool RuxCfg::config() {
    return Rux::CFG::Api::synced();
}

void RuxCfg::WaitForData(std::function<void()> action) {
    Rux::CFG::Api::WaitSync(std::move(action));
}

bool RuxCfg::GetModuleState(ModuleType type) {
    return GetModuleState(ToString(type));
}

bool RuxCfg::GetModuleState(std::string_view name) {
    auto it = moduleStates.find(name);
    // A switch that was never stored counts as on, and the comparison is exact, so "Off" or an
    // empty state reads as on too.
    return it == moduleStates.end() || it->second != "off";
}

void RuxCfg::SetModuleState(const std::string& name, const std::string& state) {
    moduleStates[name] = state;
}

}  // namespace game
