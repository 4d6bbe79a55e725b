#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/base/Random.h"
#include "game/core/data/CanBuyState.h"
#include "game/core/profile/ProfileText.h"

namespace game {

// The arithmetic of car purchases, on plain values so that every rule can be checked without a
// scene. BuyCarManager feeds it from the profile and the tables.
namespace purchase {

// Everything a buy state depends on besides the level asked about.
struct BuyStateInputs {
    int maxCarLevel = 1;  // the highest car level reached (m)
    int bonusLevel = 0;   // bonusCar_level of the car row of m
    bool reviewBuild = false;
    bool adOpen = false;
    std::string_view channel;
    bool paidUnlocks = false;
};

// The channels on which the bonus car is offered for an ad even with ads switched off remotely.
bool IsAdShieldedChannel(std::string_view channel);

// The buy state of `level`. `adForBonus` (when given) is set when the answer is `ad` for the
// bonus level, the case the caller reports to analytics.
CanBuyState BuyState(int level, const BuyStateInputs& in, bool* adForBonus = nullptr);

// The highest coin price a car ever asks: far beyond any coin total the grid's income can
// reach, and low enough that sums of a few prices stay finite. The profile's ceiling of the
// coin total is the same figure.
inline constexpr double kMaxCoinPrice = profile_text::kMaxCoins;

// The coin price of one car: buyGold x addGold^count x (1 - discount), at most kMaxCoinPrice.
// The growth is raised in double precision, so thousands of purchases of one level keep a
// finite price; the discount is a single-precision figure and keeps its float rounding (a 0.2
// discount gives 0.800000011920929); the product keeps its fraction. A price that would not be
// a number (damaged table values) is the cap: such a car is never sold for less.
double CoinPrice(const engine::Decimal& buyGold, float addGold, int count, float discount);

// The quick-buy level: among m, m-1, ..., m-7 in the states `coin` or `ad`, the one with the
// lowest price per level-1 car (price / 2^(L-1)); ties keep the higher level. 1 when none
// qualifies (incomplete data).
int ChooseQuickCar(int maxCarLevel, const std::function<CanBuyState(int)>& state,
                   const std::function<double(int)>& price);

// The highest level from m down to 1 whose state is `coin`; -1 when none is.
int HighestCoinLevel(int maxCarLevel, const std::function<CanBuyState(int)>& state);

// One row of the upgrade-on-buy table.
struct UpgradeChance {
    int minus_level = 0;
    int freelevelup_chance = 0;
    int plus_level = 0;
};

// The upgrade roll for a car bought `gap` levels below the highest coin level: the plus_level
// of the row for the gap with its weight over the table's total, else -1. A gap above 5 or
// without a row draws nothing.
int UpgradeRoll(int gap, std::span<const UpgradeChance> rows, engine::Random& random);

// The car level in a gift box from a row's first two level/weight pairs: x drawn from
// 0..w1+w2-1 (0 for an empty range), level 1 when x <= w1.
int GiftBoxLevel(int level1, int weight1, int level2, int weight2, engine::Random& random);
// The same for a drawn x.
int GiftBoxLevelOf(int level1, int weight1, int level2, int x);

// One boost card as the multipliers read it.
struct BoostCard {
    int type = 0;  // 1 income, anything else discount
    int level = 0;
    int value = 0;  // percent
    bool active = false;
};

// The levels of the highest owned income card and discount card (0 for none).
struct CardLevels {
    int speed = 0;
    int discount = 0;
};
CardLevels OwnedCardLevels(std::span<const BoostCard> cards);

// The flags of "activeItem" for `rowCount` card rows: one per row, "0" for a row the text has no
// flag for; a flag other than "0" or "1" reads as "0". A text that owns a card past the rows
// (thousands of "1"s, say) is no record the game wrote: every flag reads as "0". `damaged` is
// set when the text did not hold exactly one clean flag per row.
std::vector<std::string> CardFlags(std::string_view stored, size_t rowCount, bool* damaged);

// The discount share of the card of `discountLevel` (value / 100), 0 for level 0 or no such
// card among the rows of type 2.
float DiscountFor(int discountLevel, std::span<const BoostCard> cards);

// The income multiplier: 1, or 1 + value / 100 of the income card of `speedLevel`, plus 2 while
// the x2 boost runs and 5 while the x5 boost runs; all of it twice over with the permanent
// double income bought.
float SpeedFor(int speedLevel, std::span<const BoostCard> cards, bool x2Boost, bool x5Boost,
               bool doubleForever = false);
// The largest multiplier SpeedFor gives with these cards: the best income card, both boosts
// running and the permanent double income.
float LargestSpeed(std::span<const BoostCard> cards);

}  // namespace purchase
}  // namespace game
