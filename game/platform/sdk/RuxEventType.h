#pragma once

#include <optional>
#include <string_view>
#include <variant>

namespace game::Rux {

// The SDK's answer events as the Java side names them; a callback message carries the name.
enum class EventType {
    Click = 0,
    Close = 1,
    Expose = 2,
    NoAds = 3,
    Reward = 4,
    NoReward = 5,
    Success = 6,
    Failure = 7,
    Error = 8,
    Cancel = 9,
    Complete = 10,
    Statistic = 11,
};

// The member's name, "" for a value outside the enumeration.
std::string_view NameOf(EventType event);
// The member of exactly that name (letter case included), or none.
std::optional<EventType> ParseEventType(std::string_view name);

namespace DevKit {

// The same events under the names game code registers its handlers with.
enum class EventType {
    点击 = 0,
    关闭 = 1,
    曝光 = 2,
    没有广告 = 3,
    发放奖励 = 4,
    不发奖励 = 5,
    成功 = 6,
    失败 = 7,
    错误 = 8,
    取消 = 9,
    结束 = 10,
    统计 = 11,
};

}  // namespace DevKit

// A key of a handler table. The two enumerations are distinct: a key of one never equals a key
// of the other, whatever the number.
using EventKey = std::variant<EventType, DevKit::EventType>;

}  // namespace game::Rux
