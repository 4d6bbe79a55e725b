#pragma once

#include <cstdint>

namespace game {

// How a car level can be obtained now. Decided by the car purchase rules; read by the shop
// badge as well.
enum class CanBuyState : int32_t {
    locked = 0,
    diamon = 1,
    coin = 2,
    ad = 3,
    pay = 4,
    pay_4 = 5,
    pay_6 = 6,
};

}  // namespace game
