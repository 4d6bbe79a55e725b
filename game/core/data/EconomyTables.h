#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/BaseData.h"
#include "game/core/data/Table2.h"
#include "game/core/data/TableColumn.h"

namespace game {

// The car in a gift box, drawn by the player's highest car level (id): up to five car levels
// with their weights. The ad gift box and the free gift box each read their own table of these
// rows; the box type keeps the two tables apart.
template <class Box>
class GiftCarRow : public BaseData {
  public:
    int id = 0;
    int random_level_01 = 0;
    int random_weight_01 = 0;
    int random_level_02 = 0;
    int random_weight_02 = 0;
    int random_level_03 = 0;
    int random_weight_03 = 0;
    int random_level_04 = 0;
    int random_weight_04 = 0;
    int random_level_05 = 0;
    int random_weight_05 = 0;

    int UID() const override { return id; }
    static const std::vector<TableColumn<GiftCarRow>>& Columns() {
        using R = GiftCarRow;
        static const std::vector<TableColumn<R>> columns = {
            {"id", &R::id},
            {"random_level_01", &R::random_level_01},
            {"random_weight_01", &R::random_weight_01},
            {"random_level_02", &R::random_level_02},
            {"random_weight_02", &R::random_weight_02},
            {"random_level_03", &R::random_level_03},
            {"random_weight_03", &R::random_weight_03},
            {"random_level_04", &R::random_level_04},
            {"random_weight_04", &R::random_weight_04},
            {"random_level_05", &R::random_level_05},
            {"random_weight_05", &R::random_weight_05}};
        return columns;
    }
};
struct AdGiftBox;
struct FreeGiftBox;
// The car drawn from an ad gift box.
using ADCarsData = GiftCarRow<AdGiftBox>;
// The car drawn from a free gift box.
using FreeCarsData = GiftCarRow<FreeGiftBox>;

// The upgrade chance of a car bought for coins, by its gap below the highest coin level.
class FreeCarsLevelUpData : public BaseData {
  public:
    int minus_level = 0;
    int freelevelup_chance = 0;
    int plus_level = 0;

    int UID() const override { return minus_level; }
    static const std::vector<TableColumn<FreeCarsLevelUpData>>& Columns();
};

// One boost card: type 1 raises income, any other type discounts coin prices.
class itemData : public BaseData {
  public:
    int id = 0;
    std::string name;
    int level = 0;
    std::string desc;
    int type = 0;
    int value = 0;
    // Coin price in units of 10,000 coins.
    float price = 0;
    std::string icon;
    // "1" owned, "0" not; set from the profile at start and by a purchase.
    std::string active;

    int UID() const override { return id; }
    static const std::vector<TableColumn<itemData>>& Columns();
};

// One daily task (task_type 1) or achievement.
class missionsData : public BaseData {
  public:
    int ID = 0;
    int task_id = 0;
    int task_type = 0;
    int task_subtype = 0;
    int task_logic = 0;
    std::string task_name;
    std::string task_desc;
    std::string accept_level;
    // "a|b": a the car level of an achievement, b the target.
    std::string complete_condition;
    // "k|n": k "1" for coins, anything else for diamonds; n the amount.
    std::string comm_award;
    std::string mission_icon;
    std::string task_name_eng;
    std::string task_desc_eng;

    int UID() const override { return ID; }
    // Writes the thirteen columns joined by "-" to the log.
    void DebugInfo() const;
    static const std::vector<TableColumn<missionsData>>& Columns();
};

// One bracket of offline income: minutes from min_time (inclusive) to max_time (exclusive).
class offlinerewardData : public BaseData {
  public:
    int min_time = 0;
    int max_time = 0;
    float revenue_multiple = 0;

    int UID() const override { return min_time; }
    static const std::vector<TableColumn<offlinerewardData>>& Columns();
};

// The asset types, named as the assets that hold them.
class ADCarsDataObj : public Table2<ADCarsData> {
  public:
    static constexpr std::string_view Name = "ADCarsDataObj";
};
class FreeCarsDataObj : public Table2<FreeCarsData> {
  public:
    static constexpr std::string_view Name = "FreeCarsDataObj";
};
class FreeCarsLevelUpDataObj : public Table2<FreeCarsLevelUpData> {
  public:
    static constexpr std::string_view Name = "FreeCarsLevelUpDataObj";
};
class itemDataObj : public Table2<itemData> {
  public:
    static constexpr std::string_view Name = "itemDataObj";
};
class missionsDataObj : public Table2<missionsData> {
  public:
    static constexpr std::string_view Name = "missionsDataObj";
};
class offlinerewardDataObj : public Table2<offlinerewardData> {
  public:
    static constexpr std::string_view Name = "offlinerewardDataObj";
};

}  // namespace game
