#pragma once

namespace game {

// The race mode.
enum class GameModel { normal = 0, Infinite = 1, Multiplayer = 2 };

// The weather of a race; the road table's weather column holds these numbers.
enum class WeatherType { normal = 0, night = 1, rain = 2, snow = 3, wind = 4 };

// The build flavour: the review build (评测包) shows no rewarded-ad button and no revive offer.
enum class PackageType { 评测包 = 0, 正常包 = 1 };

}  // namespace game
