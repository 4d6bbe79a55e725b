/*
 * Builds the service on its first use; the time scale handed to the step only stops it at 0.
 */
#include "game/core/services/TimerManager.h"

#include "engine/time/Time.h"

namespace game {

TimerService& TimerManager::Service() {
    static TimerService service([] { return engine::Time::realtimeSinceStartup(); });
    return service;
}

void TimerManager::Update() {
    Service().Update(engine::Time::timeScale());
}

}  // namespace game
