#pragma once

#include <array>
#include <string_view>

// The names of the sound clips the game plays, loaded from "Sounds/" + name (SoundControl).
namespace game::clips {

inline constexpr std::string_view kClick = "umenucl01";  // every button
inline constexpr std::string_view kAward = "GetAward";
inline constexpr std::string_view kBuyCar = "BuyCar";
inline constexpr std::string_view kLevelUp = "level_up";
inline constexpr std::string_view kMerge = "Merge";
inline constexpr std::string_view kCoinGet = "CoinGet";
inline constexpr std::string_view kDiamondGet = "DiamondGet";
inline constexpr std::string_view kRaceStart = "Start01";
inline constexpr std::string_view kVictory = "Victory01";
inline constexpr std::string_view kLose = "Lose01";
inline constexpr std::string_view kWinClose = "winClose";
inline constexpr std::string_view kThunder = "sound_thunder";
inline constexpr std::string_view kDrift = "Drift01";
inline constexpr std::string_view kSpeedUp = "SpeedUp2";
inline constexpr std::string_view kMainMusic = "tunewell-dance";
inline constexpr std::string_view kEngine = "Car1";
inline constexpr std::string_view kRain = "sound_water";
inline constexpr std::string_view kWind = "sound_wind";

// Every clip above, for the checks of the shipped sounds.
inline constexpr std::array kAll = {
    kClick, kAward,    kBuyCar,  kLevelUp, kMerge,   kCoinGet,   kDiamondGet, kRaceStart, kVictory,
    kLose,  kWinClose, kThunder, kDrift,   kSpeedUp, kMainMusic, kEngine,     kRain,      kWind};

}  // namespace game::clips
