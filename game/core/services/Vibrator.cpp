/*
 * Passes each vibration request straight on to engine::Vibration and keeps no state, so Vibrator
 * objects are interchangeable.
 */
#include "game/core/services/Vibrator.h"

#include "engine/base/Vibration.h"

namespace game {

void Vibrator::vibrate(int64_t milliseconds) {
    engine::Vibration::Vibrate(milliseconds);
}

void Vibrator::vibrate(std::span<const int64_t> pattern, int repeat) {
    engine::Vibration::Vibrate(pattern, repeat);
}

void Vibrator::cancel() {
    engine::Vibration::Cancel();
}

}  // namespace game
