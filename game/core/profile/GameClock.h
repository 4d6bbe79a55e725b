#pragma once

#include <cstdint>
#include <optional>

namespace game {

// Time as the game counts it, in local-time ticks: the one clock of every timer that counts
// hours and seconds (the free lottery's refill, the income boosts, the offline income). It
// runs only forward from the latest moment the profile has seen, so a device clock set back
// refills nothing and stretches nothing, and a timer goes on from where it stood.
//
// While the device clock reads at or after the latest moment, the game's time is the device's.
// When it reads before it (set back, or right again after a run ahead), the game's time stands
// still at that moment and the device's reading is remembered; from then on only the device's
// progress past the furthest reading remembered counts, so moving the clock back and forth
// again counts nothing twice, and time that really passes after a run ahead still counts. Once
// the device clock passes the game's time, the two are one again.
//
// The profile stores the latest moment under "lastTime" and the device's furthest reading
// while it stands behind under "lastTime.before" (both tick counts in decimal text).
class GameClock {
  public:
    GameClock() = default;
    // A profile's clock as stored: nothing for a profile that has seen no moment, and no
    // reading for a device clock that stood at or after the latest moment.
    GameClock(std::optional<int64_t> latest, std::optional<int64_t> behindReading)
        : latest_(latest), behind_(latest ? behindReading : std::nullopt) {}

    // The game's now at the device clock's `deviceTicks`.
    int64_t Observe(int64_t deviceTicks);

    std::optional<int64_t> latest() const { return latest_; }
    // The device's furthest reading since it stood behind; nothing while it does not.
    std::optional<int64_t> behindReading() const { return behind_; }

  private:
    std::optional<int64_t> latest_;
    std::optional<int64_t> behind_;
};

}  // namespace game
