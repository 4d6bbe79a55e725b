#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "game/core/profile/GameClock.h"

namespace {

using engine::DateTime;
using game::GameClock;

constexpr int64_t kSecond = engine::TimeSpan::kTicksPerSecond;
constexpr int64_t kHour = engine::TimeSpan::kTicksPerHour;
const int64_t kT = DateTime(2026, 12, 19, 9, 0, 0).Ticks();
const int64_t kDay = 24 * kHour;
const int64_t kYear = 365 * kDay;

// The clock a start reads from the profile the previous run saved.
GameClock NextStart(const GameClock& saved) {
    return GameClock(saved.latest(), saved.behindReading());
}

// The game's time at starts with the device clock's readings, from a profile that last saw
// kT; each start reads the clock the one before it saved.
TEST(GameClock, BetweenRunsRunsOnlyForwardAndCountsEachStretchOfTheDeviceClockOnce) {
    struct Reading {
        int64_t device;
        int64_t game;
    };
    struct Case {
        const char* what;
        std::vector<Reading> starts;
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
        for (const Reading& r : c.starts) {
            clock = NextStart(clock);
            EXPECT_EQ(clock.Observe(r.device, 0) - kT, r.game - kT)
                << c.what << ", device " << DateTime(r.device).ToString();
        }
    }
}

TEST(GameClock, AStoredReadingGoesOnAcrossStartsAndANewProfileTakesTheDevice) {
    // Saved while standing an hour behind, with the clock read at kT - kHour.
    GameClock behind(kT, kT - kHour);
    EXPECT_EQ(behind.Observe(kT - kHour / 2, 0), kT + kHour / 2);
    EXPECT_EQ(behind.behindReading(), kT - kHour / 2);
    // A start whose clock reads the game's time or later: the clock was set right, and the
    // hour it stood behind is not counted again.
    GameClock setRight(kT, kT - kHour);
    EXPECT_EQ(setRight.Observe(kT, 0), kT);
    EXPECT_EQ(setRight.behindReading(), std::nullopt);

    GameClock fresh(std::nullopt, kT);
    EXPECT_EQ(fresh.Observe(kT - kYear, 0), kT - kYear);
    EXPECT_EQ(fresh.behindReading(), std::nullopt);
    // The last date: the game's time stops there, at a start and within a run.
    GameClock last(DateTime::kMaxTicks - kHour, DateTime::kMaxTicks - 3 * kHour);
    EXPECT_EQ(last.Observe(DateTime::kMaxTicks - kHour - 1, 0), DateTime::kMaxTicks);
    EXPECT_EQ(last.Observe(DateTime::kMaxTicks - kHour, 1e9), DateTime::kMaxTicks);
}

// Within a run the game's time is the start's plus the run's own seconds, whatever the device
// clock reads; what the run saves lets the next start count only time the device adds after.
TEST(GameClock, WithinARunTheRunsTimeCountsAndTheDeviceOnlyMovesTheNextStart) {
    struct Reading {
        int64_t device;
        double runSeconds;
        int64_t game;
    };
    struct Case {
        const char* what;
        GameClock stored;
        std::vector<Reading> run;
        // The next start's device reading and the game's time it gives.
        Reading next;
    };
    const Case cases[] = {
        {"the device runs with the run",
         {kT, std::nullopt},
         {{kT, 2, kT}, {kT + 150 * kSecond, 152, kT + 150 * kSecond}},
         {kT + kHour, 0, kT + kHour}},
        // Set back a day at an earlier start, two days at this one: the run's 20 minutes count,
        // and the next start counts what the first setting's reading gains past them.
        {"set back further than before",
         {kT, kT - kDay},
         {{kT - 2 * kDay, 1, kT}, {kT - 2 * kDay + 1200 * kSecond, 1201, kT + 1200 * kSecond}},
         {kT - kDay + kHour, 0, kT + kHour}},
        {"behind, the device standing still",
         {kT, kT - kDay},
         {{kT - kDay, 0, kT}, {kT - kDay, 600, kT + 600 * kSecond}},
         {kT - kDay + kHour, 0, kT + kHour}},
        {"behind, then the device passes the game's time",
         {kT, kT - kDay},
         {{kT - kDay, 0, kT}, {kT + kHour, 600, kT + 600 * kSecond}},
         {kT + 2 * kHour, 0, kT + 2 * kHour}},
        // Moved ahead a year during the run: no timer jumps; the next start counts the year,
        // as a move between runs does.
        {"moved ahead during the run",
         {kT, std::nullopt},
         {{kT, 0, kT}, {kT + kYear, 10, kT + 10 * kSecond}, {kT + kYear, 20, kT + 20 * kSecond}},
         {kT + kYear + kSecond, 0, kT + kYear + kSecond}},
        // Moved back a day during the run: no timer stops; the next start, a day behind, counts
        // nothing, as a start with the clock set back does.
        {"moved back during the run",
         {kT, std::nullopt},
         {{kT, 0, kT},
          {kT - kDay, 10, kT + 10 * kSecond},
          {kT - kDay + 10 * kSecond, 20, kT + 20 * kSecond}},
         {kT - kDay + kHour, 0, kT + 20 * kSecond}},
        // A new frame loop's time starts again at 0: the game's time goes on from where it is.
        {"the run's time starts again",
         {kT, std::nullopt},
         {{kT, 100, kT},
          {kT, 110, kT + 10 * kSecond},
          {kT, 5, kT + 10 * kSecond},
          {kT, 15, kT + 20 * kSecond}},
         {kT + kHour, 0, kT + kHour}},
    };
    for (const Case& c : cases) {
        GameClock clock = c.stored;
        for (const Reading& r : c.run)
            EXPECT_EQ(clock.Observe(r.device, r.runSeconds) - kT, r.game - kT)
                << c.what << ", " << r.runSeconds << " s into the run";
        GameClock next = NextStart(clock);
        EXPECT_EQ(next.Observe(c.next.device, 0) - kT, c.next.game - kT)
            << c.what << ", next start";
    }
}

}  // namespace
