/*
 * Gives each panel a fixed number and a name, so that one value can serve as an array index and as
 * the source of a template path. The enumerators, the count and the name table describe the same
 * list and have to change together, in the same order, because ToString takes the table entry by
 * value without searching.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

// Every panel of the game. A panel's template is "UI/" followed by the member's name.
enum class PanelType {
    MainPanel = 0,
    GamePanel = 1,
    SettingPanel = 2,
    ShopPanel = 3,
    FastSpeedPanel = 4,
    TaskPanel = 5,
    LuckPanel = 6,
    TimePropPanel = 7,
    CurrencyPanel = 8,
    LevelUpPanel = 9,
    NewCarPanel = 10,
    UpSpeedPanel = 11,
    ResultPanel = 12,
    OfflineRewardPanel = 13,
    LotteryPanel = 14,
    AirBagPanel = 15,
    UpgradeCarPanel = 16,
    SelectCarPanel = 17,
    ClgResultPanel = 18,
    BuyClgTimesPanel = 19,
    MultiResultPanel = 20,
    TryCarPanel = 21,
    CritPanel = 22,
    CritMechinePanel = 23,
    SuperAirPanel = 24,
    PayPanel = 25,
    MoneyPanel = 26,
    OutPutPanel = 27,
    FirstBuyPanel = 28,
    PayTryCarPanel = 29,
    FuHuoPanel = 30,
    OnVocationPackage = 31,
    SuperPackage = 32,
    NewPackagePanel = 33,
};

// One more than the highest value, 33. A panel added as 34 needs 35 here and a name at the end of
// the table.
inline constexpr int kPanelTypeCount = 34;

// The members' names in declaration order (index = value).
inline constexpr std::array<std::string_view, kPanelTypeCount> kPanelTypeNames = {
    "MainPanel",        "GamePanel",          "SettingPanel",   "ShopPanel",
    "FastSpeedPanel",   "TaskPanel",          "LuckPanel",      "TimePropPanel",
    "CurrencyPanel",    "LevelUpPanel",       "NewCarPanel",    "UpSpeedPanel",
    "ResultPanel",      "OfflineRewardPanel", "LotteryPanel",   "AirBagPanel",
    "UpgradeCarPanel",  "SelectCarPanel",     "ClgResultPanel", "BuyClgTimesPanel",
    "MultiResultPanel", "TryCarPanel",        "CritPanel",      "CritMechinePanel",
    "SuperAirPanel",    "PayPanel",           "MoneyPanel",     "OutPutPanel",
    "FirstBuyPanel",    "PayTryCarPanel",     "FuHuoPanel",     "OnVocationPackage",
    "SuperPackage",     "NewPackagePanel",
};

// The value is the index, unchecked, so it must be one of the enumerators: LuckPanel, 6, yields
// the seventh entry.
inline std::string_view ToString(PanelType type) {
    return kPanelTypeNames[static_cast<size_t>(type)];
}

}  // namespace game
