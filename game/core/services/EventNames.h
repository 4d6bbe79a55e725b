#pragma once

#include <string_view>

namespace game::events {

// Coin total after a change; GameEvent<double>.
inline constexpr std::string_view kUpdateCoin = "event_updatecoin";
// Grid income per second before the boost multiplier; GameEvent<engine::Decimal>.
inline constexpr std::string_view kOutputSpeed = "event_outputspeed";
// Experience of a merge; GameEvent<int>.
inline constexpr std::string_view kGetExp = "event_getexp";
// Task progress code; GameEvent<int>.
inline constexpr std::string_view kUpdateMission = "event_updatemission";
// A lost race that may lead to the try-car offer; GameEvent<>.
inline constexpr std::string_view kTriggerTryCar = "event_triggertrycar";

}  // namespace game::events
