#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game::catalogue {

// A product as the payment service knows it: its name (also its description) and its price in
// yuan; `diamonds` is what its grant adds to the profile at once.
struct Product {
    std::string_view name;
    float price = 0;
    int diamonds = 0;
};

inline constexpr std::array<Product, 6> kDiamondPacks = {{
    {"钻石30", 6, 30},
    {"钻石180", 30, 180},
    {"钻石420", 68, 420},
    {"钻石960", 128, 960},
    {"钻石2250", 328, 2250},
    {"钻石5700", 648, 5700},
}};

// The membership cards: each pays its diamonds on the purchase day and on every later calendar
// day it is active (paid at start).
enum class Card { Day = 0, Week = 1, Month = 2 };
struct CardProduct {
    Product product;
    int days = 0;
    std::string_view buyKey;   // the buy instant, date-time text
    std::string_view paidKey;  // the last day whose diamonds were paid, date text
};
inline constexpr std::array<CardProduct, 3> kCards = {{
    {{"日卡", 8, 30}, 1, "BuyDayCardTime", "DayCardUserGetDiamondsRewardTimes"},
    {{"周卡", 38, 35}, 7, "BuyWeekCardTime", "WeekCardUserGetDiamondsRewardTimes"},
    {{"月卡", 158, 40}, 30, "BuyMonthCardTime", "MonthCardUserGetDiamondsRewardTimes"},
}};
inline const CardProduct& CardOf(Card card) {
    return kCards[static_cast<size_t>(card)];
}

inline constexpr Product kStarterPack{"新手礼包", 8, 30};
inline constexpr Product kValuePack{"超值大礼包", 58, 50};
inline constexpr Product kRevivePack{"复活大礼包", 10, 30};
inline constexpr Product kSummerPack{"暑期特惠大礼包", 668, 6000};
inline constexpr Product kFirstBuyPack{"首充礼包", 6, 50};
inline constexpr Product kDoubleIncome{"收益永久双倍", 6, 0};

// The starter, revive and first-purchase packs last 7 days from their buy instant.
inline constexpr int kPackageDays = 7;
// Revives a revive pack adds to "FuHuoPackage".
inline constexpr int kRevivesPerPack = 10;

// The toast of a card's diamonds: "今日会员奖励" + amount + "钻石已到账".
std::string DailyDiamondsToast(int amount);

}  // namespace game::catalogue
