#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/profile/GameClock.h"

namespace {

using engine::DateTime;
using game::GameClock;

constexpr int64_t kHour = engine::TimeSpan::kTicksPerHour;
const int64_t kT = DateTime(2026, 12, 19, 9, 0, 0).Ticks();
const int64_t kDay = 24 * kHour;
const int64_t kYear = 365 * kDay;

// The game's time along the device clock's readings, from a profile that last saw kT.
TEST(GameClock, RunsOnlyForwardAndCountsEachStretchOfTheDeviceClockOnce) {
    struct Reading {
        int64_t device;
        int64_t game;
    };
    struct Case {
        const char* what;
        std::vector<Reading> readings;
    };
    const Case cases[] = {
        {"the clock right", {{kT, kT}, {kT + kHour, kT + kHour}}},
        {"ahead: counted", {{kT + kYear, kT + kYear}}},
        {"back: stands still, then runs as the clock runs",
         {{kT - kDay, kT}, {kT - kDay + kHour, kT + kHour}}},
        {"back then right: the span moved back is not counted",
         {{kT - kYear, kT}, {kT + 2 * kHour, kT + 2 * kHour}}},
        {"back twice: still until the clock passes its first setting",
         {{kT - kDay, kT}, {kT - 2 * kDay, kT}, {kT - kDay + kHour, kT + kHour}}},
        {"back and forth while behind: no stretch counted twice",
         {{kT - 8 * kHour, kT},
          {kT - 1, kT + 8 * kHour - 1},
          {kT - 8 * kHour, kT + 8 * kHour - 1},
          {kT - 1, kT + 8 * kHour - 1}}},
        {"ahead then back: time that passes after still counts",
         {{kT + kYear, kT + kYear}, {kT, kT + kYear}, {kT + 8 * kHour, kT + kYear + 8 * kHour}}},
        {"behind, then the clock passes the game's time: one again",
         {{kT - kHour, kT}, {kT + 3 * kHour, kT + 3 * kHour}}},
    };
    for (const Case& c : cases) {
        GameClock clock(kT, std::nullopt);
        for (const Reading& r : c.readings)
            EXPECT_EQ(clock.Observe(r.device) - kT, r.game - kT)
                << c.what << ", device " << DateTime(r.device).ToString();
    }
}

TEST(GameClock, AStoredReadingGoesOnAcrossStartsAndANewProfileTakesTheDevice) {
    // Saved while standing an hour behind, with the clock read at kT - kHour.
    GameClock behind(kT, kT - kHour);
    EXPECT_EQ(behind.Observe(kT - kHour), kT);
    EXPECT_EQ(behind.Observe(kT - kHour / 2), kT + kHour / 2);
    EXPECT_EQ(behind.Observe(kT), kT + kHour);
    EXPECT_EQ(behind.behindReading(), kT);
    EXPECT_EQ(behind.latest(), kT + kHour);
    // A start whose clock reads the game's time or later: the clock was set right, and the
    // hour it stood behind is not counted again.
    GameClock setRight(kT, kT - kHour);
    EXPECT_EQ(setRight.Observe(kT), kT);
    EXPECT_EQ(setRight.behindReading(), std::nullopt);

    GameClock fresh(std::nullopt, kT);
    EXPECT_EQ(fresh.Observe(kT - kYear), kT - kYear);
    EXPECT_EQ(fresh.behindReading(), std::nullopt);
    // The last date: the game's time stops there.
    GameClock last(DateTime::kMaxTicks - kHour, DateTime::kMaxTicks - 3 * kHour);
    EXPECT_EQ(last.Observe(DateTime::kMaxTicks - kHour - 1), DateTime::kMaxTicks);
}

}  // namespace
