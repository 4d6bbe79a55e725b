/*
 * Forwards the game's app calls unchanged; the choice between phone and desktop is made in the
 * layer below.
 */
#include "game/platform/sdk/RuxApp.h"

#include "game/platform/sdk/RuxAppApi.h"

namespace game {

std::string RuxApp::channel() {
    return Rux::APP::Api::channel();
}

void RuxApp::Quit() {
    Rux::APP::Api::Quit();
}

void RuxApp::ShowToast(const std::string& text) {
    rux::tools::hostkit::AppHelper::ShowToast(text);
}

}  // namespace game
