#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/DayRule.h"
#include "game/core/profile/GameClock.h"
#include "game/core/profile/ProfileText.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using game::day_rule::Turn;
namespace game_clock = game::game_clock;

constexpr int64_t kHour = engine::TimeSpan::kTicksPerHour;
constexpr int64_t kDay = engine::TimeSpan::kTicksPerDay;
const int64_t kT = DateTime(2026, 12, 19, 9, 0, 0).Ticks();

// The game's time against the device's, the latest stored time and the offset kept so far.
TEST(GameClock, NeverRunsBackAndFollowsTheDeviceClockOnceItHasCaughtUp) {
    struct Case {
        const char* what;
        int64_t device;
        std::optional<int64_t> latest;
        int64_t offset;
        int64_t ticks;
        int64_t offsetAfter;
    };
    const Case cases[] = {
        {"no stored time", kT, std::nullopt, 0, kT, 0},
        {"a device clock past the stored time", kT, kT - kHour, 0, kT, 0},
        {"the stored time itself", kT, kT, 0, kT, 0},
        {"set back a day: stands at the stored time", kT - kDay, kT, 0, kT, kDay},
        {"then runs on with the device", kT - kDay + kHour, kT + 5, kDay, kT + kHour, kDay},
        {"set back further: the offset grows", kT - 3 * kDay, kT + kHour, kDay, kT + kHour,
         3 * kDay + kHour},
        {"the device caught up: the offset is dropped", kT + 2 * kHour, kT + kHour, kDay,
         kT + 2 * kHour, 0},
        {"a damaged offset counts as none", kT - kDay, kT, -5, kT, kDay},
        {"a stored time a century ahead is not followed", kT, kT + game_clock::kMaxAheadTicks + 1,
         0, kT, 0},
        {"never beyond the last representable time", DateTime::kMaxTicks - kDay,
         DateTime::kMaxTicks - 1, 2 * kDay, DateTime::kMaxTicks, 2 * kDay},
    };
    for (const Case& c : cases) {
        const game_clock::Reading r = game_clock::Read(c.device, c.latest, c.offset);
        EXPECT_EQ(r.ticks, c.ticks) << c.what;
        EXPECT_EQ(r.offsetTicks, c.offsetAfter) << c.what;
    }
}

class LocalNow : public ::testing::Test {
  protected:
    LocalNow() { PlayerPrefs::Bind(store_.get()); }
    ~LocalNow() override {
        PlayerPrefs::Bind(nullptr);
        DateTime::SetNowOverride(std::nullopt);
    }
    static void SetDevice(int64_t ticks) { DateTime::SetNowOverride(DateTime(ticks)); }
    static void Save(int64_t ticks) {
        PlayerPrefs::SetString("lastTime", game::profile_text::FormatTicks(ticks));
    }

  private:
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
};

TEST_F(LocalNow, KeepsItsOffsetInTheProfileAndLogsWhenTheDeviceClockWentBack) {
    engine::LogCapture log;
    SetDevice(kT);
    EXPECT_EQ(game::LocalNow().Ticks(), kT);
    EXPECT_FALSE(PlayerPrefs::HasKey("clockOffset"));  // a clock never set back stores nothing

    Save(kT);
    SetDevice(kT - 365 * kDay);
    EXPECT_EQ(game::LocalNow().Ticks(), kT);
    EXPECT_EQ(PlayerPrefs::GetString("clockOffset"), std::to_string(365 * kDay));
    EXPECT_TRUE(log.Contains("before the game's time 2026/12/19 9:00:00"));
    // A later start, a day on the device: a day on for the game, however far back it stands.
    SetDevice(kT - 364 * kDay);
    EXPECT_EQ(game::LocalToday(), DateTime(2026, 12, 20));

    // The device clock right again, past the game's time: followed alone.
    Save(kT + kDay);
    SetDevice(kT + kDay + kHour);
    EXPECT_EQ(game::LocalNow().Ticks(), kT + kDay + kHour);
    EXPECT_FALSE(PlayerPrefs::HasKey("clockOffset"));

    PlayerPrefs::SetString("clockOffset", "soon");
    EXPECT_EQ(game::LocalNow().Ticks(), kT + kDay + kHour);
    EXPECT_TRUE(log.Contains("clockOffset \"soon\" is damaged"));
}

// The one rule of "a new day" of every daily feature: whole dates, a later stored day counts as
// today.
TEST(DayRule, WholeDatesAndALaterStoredDayCountsAsToday) {
    using D = game::profile_text::CalendarDate;
    struct Case {
        std::optional<D> stored;
        D today;
        Turn turn;
    };
    const Case cases[] = {
        {std::nullopt, {2026, 12, 19}, Turn::NewDay},
        {D{2026, 12, 18}, {2026, 12, 19}, Turn::NewDay},
        {D{2026, 12, 31}, {2027, 1, 1}, Turn::NewDay},
        {D{2026, 11, 30}, {2026, 12, 1}, Turn::NewDay},
        {D{2026, 12, 19}, {2026, 12, 19}, Turn::SameDay},
        {D{2026, 12, 20}, {2026, 12, 19}, Turn::AfterToday},
        // Each would be a new day if year, month and day were compared on their own.
        {D{2027, 3, 3}, {2027, 2, 20}, Turn::AfterToday},
        {D{2027, 1, 1}, {2026, 6, 15}, Turn::AfterToday},
        {D{2027, 6, 14}, {2026, 6, 15}, Turn::AfterToday},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(game::day_rule::Judge(c.stored, c.today, "QianDaoTime"), c.turn)
            << (c.stored ? game::profile_text::FormatDate(*c.stored) : "never");
    }
    EXPECT_TRUE(log.Contains("QianDaoTime: the stored day 2026,12,20 lies after today 2026,12,19"));
}

}  // namespace
