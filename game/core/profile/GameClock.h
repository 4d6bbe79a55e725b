#pragma once

#include <cstdint>
#include <optional>

namespace game {

// Time as the game counts it, in local-time ticks: the one clock of every timer that counts
// hours and seconds (the free lottery's refill, the income boosts, the offline income). It
// runs only forward from the latest moment the profile has seen, so a device clock set back
// refills nothing and stretches nothing, and a timer goes on from where it stood.
//
// Between runs the device clock is all the game has. At a run's first reading, while the
// device clock reads at or after the latest moment, the game's time is the device's (a clock
// moved ahead between runs counts as an absence). When it reads before it (set back, or right
// again after a run ahead), the game's time starts at that moment and the device's reading is
// remembered; later starts count only the device's progress past the furthest reading
// remembered, so moving the clock back and forth again counts nothing twice, and time that
// really passes after a run ahead still counts.
//
// While the game runs, its time advances with the run's own time (a monotonic count of
// seconds, the frame loop's), whatever the device clock reads or does meanwhile: a clock moved
// back or forth during a run neither stops nor jumps a timer, and a move ahead counts at the
// next start as a move between runs does. A reading remembered at the start runs on with the
// run too, as the device's would, so that the next start counts only what the device adds
// past it: the run's time is never counted twice.
//
// The profile stores the latest moment under "lastTime" and, while the device stood behind it
// at the run's start, the reading remembered under "lastTime.before" (both tick counts in
// decimal text).
class GameClock {
  public:
    // No moment of the game lies before 2000-01-01 00:00:00: a stored moment or reading before
    // it cannot have been made, and counted from it would pay decades of income.
    static constexpr int64_t kEarliestTicks = 630'822'816'000'000'000;

    GameClock() = default;
    // A profile's clock as stored: nothing for a profile that has seen no moment, and no
    // reading for a device clock that stood at or after the latest moment.
    GameClock(std::optional<int64_t> latest, std::optional<int64_t> behindReading)
        : latest_(latest), behind_(latest ? behindReading : std::nullopt) {}

    // The game's now `runSeconds` into the run (the run's own monotonic time). The first
    // reading is the run's start, at the device clock's `deviceTicks`; later ones advance by the
    // run's seconds since it, and their device readings count for nothing. A run time that
    // goes back (a new frame loop) starts counting again from the game's time as it stands.
    int64_t Observe(int64_t deviceTicks, double runSeconds);

    std::optional<int64_t> latest() const { return latest_; }
    // The device's reading remembered while it stands behind, run on with the run's time;
    // nothing while it does not stand behind.
    std::optional<int64_t> behindReading() const { return behind_; }

  private:
    // The device clock's rule between runs, at the run's first reading.
    int64_t StartRun(int64_t deviceTicks);

    std::optional<int64_t> latest_;
    std::optional<int64_t> behind_;
    // The run's seconds, the game's time and the reading behind at which the run's time was
    // last taken up.
    std::optional<double> runBase_;
    int64_t ticksAtBase_ = 0;
    std::optional<int64_t> behindAtBase_;
};

}  // namespace game
