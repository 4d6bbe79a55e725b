#pragma once

#include <cstdint>
#include <span>

namespace game {

// The phone's vibration as the game would use it; it goes to the platform's motor
// (engine::Vibration). The desktop has no motor, so here every request is only recorded there.
class Vibrator {
  public:
    Vibrator() = default;

    // Vibrates for that long; 0 or less does nothing.
    void vibrate(int64_t milliseconds);
    // Plays `pattern` (off, on, off, on ... in ms); `repeat` -1 plays it once, otherwise the
    // index it loops from until cancelled. A bad pattern is refused with a log line.
    void vibrate(std::span<const int64_t> pattern, int repeat);
    void cancel();
};

}  // namespace game
