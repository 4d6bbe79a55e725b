#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/profile/DayRule.h"
#include "game/core/profile/ProfileText.h"

namespace game {
class missionsData;
}

// The task panel's rules that need no scene: how a table row becomes a daily task or an
// achievement, the saved state of a row, the new-day test, the reward text and the order of
// the rows.
namespace game::tasks {

// Progress codes of "event_updatemission": 1 a merge, 2 a paid rewarded ad; a car level above
// 2 for a car of that level obtained.
inline constexpr int kMergeCode = 1;
inline constexpr int kAdCode = 2;

// A task row as the panel builds it.
struct TaskRow {
    int id = 0;
    bool daily = false;
    // The progress code that advances the row: 1 or 2 for a daily row, the car level of an
    // achievement.
    int missionType = 0;
    // 1 coins, 2 diamonds.
    int rewardType = 1;
    int reward = 0;
    int target = 1;
    // The achievement's car count and level for its description.
    int carLevel = 0;
};
// The row the table line describes, or nullopt with the reason in `problem`: a condition or a
// reward that is not two decimal integers joined by "|", a negative reward, a target below 1,
// an achievement level below 3 (codes 1 and 2 belong to the daily rows).
std::optional<TaskRow> ReadRow(const missionsData& row, std::string* problem);

// The description under the row's icon.
std::string Description(const TaskRow& row, std::string_view achievementTitle);
// The reward text: a daily coin reward shortened by ShortCoins, every other amount in full.
std::string RewardText(const TaskRow& row);
// The short coin text of the daily rows: "f0" below 1000, then thousands and millions with two
// decimals after dropping the remainder ("2500" gives "2.00k"), "999.00m" from a billion.
std::string ShortCoins(int n);
// "(3/5)".
std::string ProgressText(int current, int target);

// The saved state of one row under "missionData" + id: progress, unlocked, claimed.
struct RowState {
    int progress = 0;
    int unlocked = 0;
    int claimed = 0;
    bool operator==(const RowState&) const = default;
};
inline constexpr std::string_view kFreshState = "0-0-0";
// Three integers joined by "-"; anything else (or a negative progress, a flag other than 0 and
// 1) is nullopt.
std::optional<RowState> ParseState(std::string_view text);
std::string FormatState(const RowState& state);

// The game's date now.
profile_text::CalendarDate Today();

// How the "missionDataSingle" text as read (day_rule::LatestDayText: "-" or a date) stands to
// `today`, by the day rule of game/core/profile/DayRule.h (whole dates, as the sign-in). "-"
// and any other text count as never saved: a new day.
day_rule::Turn DayTurn(std::string_view stored, const profile_text::CalendarDate& today);
// Whether the daily rows start again: DayTurn is a new day. A later stored day with none
// remembered before it counts as today (the rows record today when they are built).
bool IsNewDay(std::string_view stored, const profile_text::CalendarDate& today);

}  // namespace game::tasks
