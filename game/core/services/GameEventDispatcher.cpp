#include "game/core/services/GameEventDispatcher.h"

namespace game {

GameEventDispatcher& ProcessEventBus() {
    static GameEventDispatcher* bus = new GameEventDispatcher();  // lives for the process
    return *bus;
}

}  // namespace game
