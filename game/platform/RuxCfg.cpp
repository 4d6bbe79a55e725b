/*
 * Forwards the game's configuration questions to Api; adOpen inverts the shield flag, so shielded
 * means no ads.
 */
#include "game/platform/RuxCfg.h"

#include "game/platform/RuxCfgApi.h"

namespace game {

bool RuxCfg::adOpen() {
    return !Rux::CFG::Api::shield();
}

bool RuxCfg::config() {
    return Rux::CFG::Api::synced();
}

void RuxCfg::WaitForData(std::function<void()> action) {
    Rux::CFG::Api::WaitSync(std::move(action));
}

}  // namespace game
