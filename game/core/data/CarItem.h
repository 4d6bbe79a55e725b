#pragma once

#include <string>

#include "engine/base/Decimal.h"

namespace game {

// One row of the car table: car level ID (1 to 50) and everything the economy and the race
// read about that car.
struct CarItem {
    int ID = -1;
    std::string Name;
    float Speed = 0;
    // The text of the merge-experience cell; only the debug line shows it.
    std::string Operation;
    // "Car/" followed by ID.
    std::string SpritePath;
    engine::Decimal Sell_Gold;
    engine::Decimal Buy_Gold;
    // Growth of the coin price per earlier purchase of the same level.
    float Add_Gold = 0;
    engine::Decimal OutputGold_second;
    int Merge_Exp = 0;
    // The handling bonus as shown, a number and a percent sign ("85%").
    std::string desccontrol;
    // desccontrol as a factor: "85%" gives 0.85.
    float driftcontrol = 0;
    int buy_diamond = 0;
    int bonusCar_level = 0;
    // The model is the template "Cars/" + car_path + "/" + car_path.
    std::string car_path;
    int newcar_diamond = 0;
    int newcar_addiamond = 0;

    // Writes "ID-Name-Speed-Operation-SpritePath-Sell_Gold-Buy_Gold" to the log.
    void DebugToString() const;
};

// One row of the player-level table.
struct LevelData {
    int user_level = 0;
    // Experience needed to leave this level.
    int levelup_exp = 0;
    // The most grid slots the player may hold at this level.
    int max_slot = 0;
    engine::Decimal levelup_coin;
    int levelup_diamond = 0;
};

}  // namespace game
