/*
 * Turns device readings and run seconds into a game time that never goes back. StartRun settles a
 * run's first reading, and Observe then adds the seconds run since the base. The three base values
 * change together, since later readings are counted from them.
 */
#include "game/core/profile/GameClock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"

namespace game {

int64_t GameClock::Observe(int64_t deviceTicks, double runSeconds) {
    if (!runBase_) {
        ticksAtBase_ = StartRun(deviceTicks);
        behindAtBase_ = behind_;
        runBase_ = runSeconds;
        return ticksAtBase_;
    }
    if (!(runSeconds >= *runBase_)) {
        runBase_ = runSeconds;
        // StartRun has filled `latest_` before `runBase_` is first set.
        ticksAtBase_ = *latest_;
        behindAtBase_ = behind_;
    }
    const double elapsed =
        (runSeconds - *runBase_) * static_cast<double>(engine::TimeSpan::kTicksPerSecond);
    const int64_t room = engine::DateTime::kMaxTicks - ticksAtBase_;
    // Compared as doubles before rounding, so a huge elapsed time stops at kMaxTicks.
    const int64_t ahead = elapsed >= static_cast<double>(room) ? room : std::llround(elapsed);
    latest_ = std::max(*latest_, ticksAtBase_ + ahead);
    // The reading stays as far behind the game's time as it stood at the base.
    if (behindAtBase_) behind_ = *behindAtBase_ + (*latest_ - ticksAtBase_);
    return *latest_;
}

int64_t GameClock::StartRun(int64_t deviceTicks) {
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
        // With latest 1000 and a remembered reading of 400, a device at 450 gives 1050; a later
        // start at 420 adds nothing.
        latest_ = *latest_ + std::min(deviceTicks - *behind_, room);
        behind_ = deviceTicks;
    }
    return *latest_;
}

}  // namespace game
