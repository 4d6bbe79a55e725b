/*
 * Turns table lines and stored text into typed values and back, and formats what the rows display.
 * ReadRow is the gate for the table: a line it accepts has a target of at least 1 and a progress
 * code that fits its list, and the panel and the rows count on both. ParseState and FormatState
 * are the two directions of a row's saved state, and DayTurn judges the shared day text by the
 * common day rule. The functions keep no state between calls.
 */
#include "game/economy/tasks/TaskPanelRules.h"

#include "engine/base/DateTime.h"
#include "engine/base/NumberText.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/util/MyExtension.h"
#include "game/core/util/UtilTools.h"

namespace game::tasks {
namespace {

using profile_text::ParseInt;

// Two decimal integers joined by "|".
std::optional<std::pair<int, int>> ReadPair(std::string_view text) {
    const std::vector<std::string_view> parts = UtilTools::Split(text, '|');
    if (parts.size() != 2) return std::nullopt;
    std::optional<int> a = ParseInt(parts[0]), b = ParseInt(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// The result is always false and the callers here ignore it, returning nullopt themselves. A null
// problem drops the reason.
bool Refuse(std::string* problem, std::string reason) {
    if (problem) *problem = std::move(reason);
    return false;
}

}  // namespace

std::optional<TaskRow> ReadRow(const missionsData& data, std::string* problem) {
    const std::string id = std::to_string(data.ID);
    const auto condition = ReadPair(data.complete_condition);
    if (!condition) {
        Refuse(problem, "task " + id + ": the condition \"" + data.complete_condition +
                            "\" is not two numbers joined by |");
        return std::nullopt;
    }
    const std::vector<std::string_view> award = UtilTools::Split(data.comm_award, '|');
    std::optional<int> amount = award.size() == 2 ? ParseInt(award[1]) : std::nullopt;
    if (!amount || *amount < 0) {
        Refuse(problem,
               "task " + id + ": the reward \"" + data.comm_award + "\" is not a kind | amount");
        return std::nullopt;
    }
    TaskRow row;
    row.id = data.ID;
    row.daily = data.task_type == 1;
    // The kind is compared as text: "1|500" pays 500 coins, and a kind other than "1" means
    // diamonds.
    row.rewardType = award[0] == "1" ? 1 : 2;
    row.reward = *amount;
    row.target = condition->second;
    if (row.target < 1) {
        // A target of 0 would be unlocked by nothing and divide the progress bar by zero.
        Refuse(problem,
               "task " + id + ": the target " + std::to_string(row.target) + " is below 1");
        return std::nullopt;
    }
    // A daily row's code follows from its reward kind, coins for merging and diamonds for ads; the
    // first number of its condition is not used. An achievement uses both: "12|3" asks for 3 cars
    // of level 12.
    if (row.daily) {
        row.missionType = row.rewardType == 1 ? kMergeCode : kAdCode;
    } else {
        row.missionType = condition->first;
        row.carLevel = condition->first;
        if (row.missionType <= kAdCode) {
            Refuse(problem, "task " + id + ": an achievement's car level " +
                                std::to_string(row.missionType) + " is below 3");
            return std::nullopt;
        }
    }
    return row;
}

std::string Description(const TaskRow& row, std::string_view achievementTitle) {
    // The daily texts have their counts, 5 and 3, written in and do not read row.target, so a
    // changed target in the table needs a changed text.
    if (row.daily) {
        return row.rewardType == 1 ? "勤劳的老司机\n<size=23>合成5辆车</size> "
                                   : "观看视频\n<size=23>观看任意视频广告3次</size> ";
    }
    return std::string(achievementTitle) + "\n<size=23>获得过至少" + std::to_string(row.target) +
           "辆" + std::to_string(row.carLevel) + "级车</size> ";
}

std::string RewardText(const TaskRow& row) {
    if (row.rewardType != 1) return std::to_string(row.reward);
    // An achievement's coins in the format of every other coin amount (1374000 reads 1.37m,
    // beside the daily rows' short amounts and the counters).
    return row.daily ? ShortCoins(row.reward)
                     : MyExtension::FormatNum(static_cast<double>(row.reward), 2);
}

std::string ShortCoins(int n) {
    if (n < 1000) return engine::FormatFixed(static_cast<double>(n), 0);
    // The integer division drops the rest before the cast: 1999 becomes 1 and reads "1.00k".
    if (n < 1'000'000) return engine::FormatFixed(static_cast<double>(n / 1000), 2) + "k";
    if (n < 1'000'000'000) return engine::FormatFixed(static_cast<double>(n / 1'000'000), 2) + "m";
    return engine::FormatFixed(999.0, 2) + "m";
}

std::string ProgressText(int current, int target) {
    return "(" + std::to_string(current) + "/" + std::to_string(target) + ")";
}

std::optional<RowState> ParseState(std::string_view text) {
    const std::vector<std::string_view> parts = UtilTools::Split(text, '-');
    if (parts.size() != 3) return std::nullopt;
    std::optional<int> c = ParseInt(parts[0]), u = ParseInt(parts[1]), g = ParseInt(parts[2]);
    if (!c || !u || !g || *c < 0) return std::nullopt;
    auto flag = [](int v) { return v == 0 || v == 1; };
    // The flags are checked one by one, not against each other or the target: "0-0-1" passes as
    // claimed.
    if (!flag(*u) || !flag(*g)) return std::nullopt;
    return RowState{*c, *u, *g};
}

std::string FormatState(const RowState& state) {
    return std::to_string(state.progress) + "-" + std::to_string(state.unlocked) + "-" +
           std::to_string(state.claimed);
}

profile_text::CalendarDate Today() {
    return day_rule::Today();
}

day_rule::Turn DayTurn(std::string_view stored, const profile_text::CalendarDate& today) {
    const std::optional<profile_text::CalendarDate> date =
        stored == profile_text::kNeverDate ? std::nullopt : profile_text::ParseDate(stored);
    // The key name here has to stay equal to MissionItem::kDayKey, under which the rows store the
    // day.
    return day_rule::Check("missionDataSingle", date, today);
}

bool IsNewDay(std::string_view stored, const profile_text::CalendarDate& today) {
    // CountsAsToday and Paid both give false, as the rows keep their state in either case.
    return DayTurn(stored, today) == day_rule::Turn::NewDay;
}

}  // namespace game::tasks
