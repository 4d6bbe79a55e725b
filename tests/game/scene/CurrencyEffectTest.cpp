/*
 * Checks two static rules of CurrencyEffect without starting a scene: how many icons a payout
 * shows, and how a total is shortened to text.
 */
#include <gtest/gtest.h>

#include "game/economy/main/CurrencyEffect.h"

namespace {

using game::CurrencyEffect;
using Type = CurrencyEffect::CurrencyType;

TEST(CurrencyEffectRules, IconCountDividesCoinsByThreeAndCapsAtTen) {
    // Coins drop the remainder: 29 gives 9, 2 gives none, and 100 would give 33 but stops at 10.
    // Diamonds get one icon each up to the same cap.
    const std::tuple<Type, int, int> cases[] = {
        {Type::coin, 100, 10},   {Type::coin, 29, 9},     {Type::coin, 5, 1},
        {Type::coin, 2, 0},      {Type::coin, 0, 0},      {Type::coin, -30, 0},
        {Type::diamond, 10, 10}, {Type::diamond, 20, 10}, {Type::diamond, 3, 3},
        {Type::diamond, 0, 0},   {Type::diamond, -1, 0},  {static_cast<Type>(2), 100, 0},
    };
    for (auto [type, count, icons] : cases)
        EXPECT_EQ(CurrencyEffect::IconCount(type, count), icons)
            << static_cast<int>(type) << " " << count;
    // The last of ten icons leaves 0.9 s after the call and lands 0.3 s later.
    EXPECT_FLOAT_EQ(CurrencyEffect::IconDelay(0, 9) + CurrencyEffect::kFlySeconds, 1.2f);
}

TEST(CurrencyEffectRules, NumToStringAgreesForDoubleAndDecimal) {
    // The unit is chosen before rounding, so 999999 stays in thousands and reads 1000.00k. Both
    // 1e15 and 5e20 show the same ceiling text.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {999, "999"},         {999.4, "999"},
        {1000, "1.00k"},   {999999, "1000.00k"}, {1234567, "1.23m"},
        {2.5e9, "2.50b"},  {7.125e12, "7.13t"},  {1e15, "999.00t"},
        {5e20, "999.00t"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(CurrencyEffect::NumToString(value), text) << value;
        EXPECT_EQ(CurrencyEffect::NumToString(engine::Decimal::FromDouble(value)), text) << value;
    }
}

}  // namespace
