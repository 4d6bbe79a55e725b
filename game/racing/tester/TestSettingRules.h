#pragma once

#include <optional>
#include <string>

#include "engine/base/Decimal.h"

namespace game::test_setting {

// The tester panel's five inputs as typed; an empty text leaves that value unchanged.
struct Inputs {
    std::string coins, diamonds, maxCar, level, exp;
    bool AllEmpty() const;
};

// The values to store, each only when its input was given.
struct Values {
    std::optional<double> coins;
    std::optional<engine::Decimal> diamonds;
    std::optional<int> maxCar;
    std::optional<int> level;
    std::optional<int> exp;
};

inline constexpr double kMaxCoins = 1e19;

// Reads and clamps the inputs: coins at most 1e19, car level 1..50, level race 1..3000,
// experience 0..(expToNext - 1) so that setting it never levels the player up. A text that
// is not a number gives nothing at all (and names the input in `error`): a bad form applies
// nothing.
std::optional<Values> Read(const Inputs& in, int expToNext, std::string* error);

}  // namespace game::test_setting
