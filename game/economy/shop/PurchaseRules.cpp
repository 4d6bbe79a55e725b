/*
 * Works out which way a car level can be bought, what it costs and what boost cards are worth,
 * from the arguments alone and with no state kept between calls. Stored card text becomes one flag
 * per row in CardFlags; OwnedCardLevels reduces active cards to the highest level per kind, and
 * DiscountFor and SpeedFor turn such levels into factors. The searches take the state and price
 * rules as callbacks, and the chance rolls take their random source.
 */
#include "game/economy/shop/PurchaseRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::purchase {

namespace {
constexpr int kQuickBuyLevels = 8;
constexpr int kMaxUpgradeGap = 5;
constexpr int kIncomeCard = 1;
constexpr int kDiscountCard = 2;
}  // namespace

bool IsAdShieldedChannel(std::string_view channel) {
    static constexpr std::array<std::string_view, 9> kChannels = {
        "lenovo", "uc", "xiaomi", "4399", "meizu", "jiuyou", "oppo", "jinli", "baidu"};
    for (std::string_view c : kChannels) {
        if (c == channel) return true;
    }
    return false;
}

// The order of the tests decides: the bonus level is settled before the distance to m counts. With
// m = 10, no paid unlocks and no bonus level in the way, levels 10 to 8 cost diamonds, 7 is locked
// and 6 down to 1 cost coins.
CanBuyState BuyState(int level, const BuyStateInputs& in, bool* adForBonus) {
    if (adForBonus) *adForBonus = false;
    const int m = in.maxCarLevel;
    if (level < 1) return CanBuyState::locked;
    if (level == in.bonusLevel) {
        if (in.reviewBuild) return CanBuyState::coin;
        if (in.adOpen || IsAdShieldedChannel(in.channel)) {
            if (adForBonus) *adForBonus = true;
            return CanBuyState::ad;
        }
        return CanBuyState::coin;
    }
    // The distance rule below would lock level 1 while m is 1 to 4; this line keeps it on sale for
    // coins.
    if (level == 1 && m <= 5) return CanBuyState::coin;
    if (in.paidUnlocks) {
        if (level == m + 1) return CanBuyState::pay;
        if (level == m + 2 && m + 2 < 50) return CanBuyState::pay_4;
        if (level == m + 3 && m + 3 < 50) return CanBuyState::pay_6;
    }
    const int d = m - level;
    if (d < 0) return CanBuyState::locked;
    if (d > 3) return CanBuyState::coin;
    if (d <= 2 && m > 5) return CanBuyState::diamon;
    return CanBuyState::locked;
}

// Example: buyGold 1000, addGold 1.5, count 2 and discount 0.2 give 1000 x 2.25 x 0.8, about 1800;
// a count of 0 leaves the growth at 1.
double CoinPrice(const engine::Decimal& buyGold, float addGold, int count, float discount) {
    const double base = buyGold.ToDouble();
    const double growth = std::pow(static_cast<double>(addGold), static_cast<double>(count));
    const float keep = 1.0f - discount;
    const double price = (base * growth) * static_cast<double>(keep);
    // Also catches NaN, which no comparison with a coin total would ever refuse.
    return price < kMaxCoinPrice ? price : kMaxCoinPrice;
}

int ChooseQuickCar(int maxCarLevel, const std::function<CanBuyState(int)>& state,
                   const std::function<double(int)>& price) {
    int best = -1;
    double bestValue = 0;
    for (int level = maxCarLevel; level > maxCarLevel - kQuickBuyLevels && level >= 1; --level) {
        const CanBuyState s = state(level);
        if (s != CanBuyState::coin && s != CanBuyState::ad) continue;
        // Dividing by 2^(level-1) puts levels on one scale: level 3 at 1000 counts as four level-1
        // cars at 250 and beats level 1 at 300.
        const float cars = std::pow(2.0f, static_cast<float>(level - 1));
        const double value = price(level) / static_cast<double>(cars);
        if (best < 0 || value < bestValue) {
            best = level;
            bestValue = value;
        }
    }
    return best < 0 ? 1 : best;
}

int HighestCoinLevel(int maxCarLevel, const std::function<CanBuyState(int)>& state) {
    for (int level = maxCarLevel; level >= 1; --level) {
        if (state(level) == CanBuyState::coin) return level;
    }
    return -1;
}

int UpgradeRoll(int gap, std::span<const UpgradeChance> rows, engine::Random& random) {
    if (gap > kMaxUpgradeGap) return -1;
    const UpgradeChance* row = nullptr;
    int total = 0;
    for (const UpgradeChance& r : rows) {
        // The sum needs every row, so the loop runs on after the match. With weights 10, 20 and 70
        // and the gap on the second row, a draw of 0 to 19 out of 0 to 99 wins.
        total += r.freelevelup_chance;
        if (!row && r.minus_level == gap) row = &r;
    }
    if (!row) return -1;
    const int draw = random.Range(0, total);
    return draw < row->freelevelup_chance ? row->plus_level : -1;
}

int GiftBoxLevel(int level1, int weight1, int level2, int weight2, engine::Random& random) {
    return GiftBoxLevelOf(level1, weight1, level2, random.Range(0, weight1 + weight2));
}

int GiftBoxLevelOf(int level1, int weight1, int level2, int x) {
    return x <= weight1 ? level1 : level2;
}

CardLevels OwnedCardLevels(std::span<const BoostCard> cards) {
    CardLevels levels;
    for (const BoostCard& card : cards) {
        if (!card.active) continue;
        int& slot = card.type == kIncomeCard ? levels.speed : levels.discount;
        if (card.level > slot) slot = card.level;
    }
    return levels;
}

// Example for two rows: "1-0" is undamaged; "1-0-" gives the same flags but has a third, empty
// part, so it is reported as damaged; "1" leaves the second flag at "0" and is damaged too. An
// empty text has no parts, which is damage unless rowCount is 0.
std::vector<std::string> CardFlags(std::string_view stored, size_t rowCount, bool* damaged) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (!stored.empty()) {
        const size_t dash = stored.find('-', start);
        parts.push_back(stored.substr(start, dash == std::string_view::npos ? dash : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    bool clean = parts.size() == rowCount;
    std::vector<std::string> flags(rowCount, "0");
    // Past the rows a record this game wrote holds no owned card (a longer table's unowned
    // rows, or a trailing "-"); one that does is damaged as a whole and vouches for no card.
    for (size_t i = rowCount; i < parts.size(); ++i) {
        if (parts[i] != "0" && !parts[i].empty()) {
            if (damaged) *damaged = true;
            return flags;
        }
    }
    for (size_t i = 0; i < rowCount && i < parts.size(); ++i) {
        if (parts[i] == "1" || parts[i] == "0") {
            flags[i] = std::string(parts[i]);
        } else {
            clean = false;
        }
    }
    if (damaged) *damaged = !clean;
    return flags;
}

// Does not look at `active`; ownership has to be settled before, as OwnedCardLevels does.
float DiscountFor(int discountLevel, std::span<const BoostCard> cards) {
    if (discountLevel == 0) return 0.0f;
    for (const BoostCard& card : cards) {
        if (card.type == kDiscountCard && card.level == discountLevel) {
            return static_cast<float>(card.value) / 100.0f;
        }
    }
    return 0.0f;
}

float SpeedFor(int speedLevel, std::span<const BoostCard> cards, bool x2Boost, bool x5Boost,
               bool doubleForever) {
    float speed = 1.0f;
    if (speedLevel != 0) {
        for (const BoostCard& card : cards) {
            if (card.type == kIncomeCard && card.level == speedLevel) {
                // A value of 50 gives 1.5; the x2 boost then adds up to 3.5, and the permanent
                // doubling, applied last, makes it 7.
                speed = static_cast<float>(card.value) / 100.0f + 1.0f;
                break;
            }
        }
    }
    if (x2Boost) speed += 2.0f;
    if (x5Boost) speed += 5.0f;
    return doubleForever ? speed * 2.0f : speed;
}

float LargestSpeed(std::span<const BoostCard> cards) {
    // Starting from level 0 gives (1 + 2 + 5) x 2 = 16 even without income cards. `active` is not
    // read, so cards not yet owned count towards the maximum as well.
    float largest = SpeedFor(0, cards, true, true, true);
    for (const BoostCard& card : cards) {
        if (card.type == kIncomeCard)
            largest = std::max(largest, SpeedFor(card.level, cards, true, true, true));
    }
    return largest;
}

}  // namespace game::purchase
