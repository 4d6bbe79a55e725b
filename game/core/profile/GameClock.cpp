#include "game/core/profile/GameClock.h"

#include <algorithm>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"

namespace game {

int64_t GameClock::Observe(int64_t deviceTicks) {
    if (!latest_ || deviceTicks >= *latest_) {
        latest_ = deviceTicks;
        behind_.reset();
        return deviceTicks;
    }
    if (!behind_) {
        engine::Log::Warning("The device clock " + engine::DateTime(deviceTicks).ToString() +
                             " stands before the latest moment the profile has seen, " +
                             engine::DateTime(*latest_).ToString() +
                             "; the game's timers go on from there");
        behind_ = deviceTicks;
    } else if (deviceTicks > *behind_) {
        const int64_t room = engine::DateTime::kMaxTicks - *latest_;
        latest_ = *latest_ + std::min(deviceTicks - *behind_, room);
        behind_ = deviceTicks;
    }
    return *latest_;
}

}  // namespace game
