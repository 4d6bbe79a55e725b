#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/data/EconomyTables.h"
#include "game/economy/shop/PurchaseRules.h"

namespace game {

// The rule book of car purchases, one component on "Scripts": how each car level can be
// obtained now, its coin and diamond prices, the quick-buy level, the car in a gift box, the
// upgrade roll after a coin purchase, and the two figures the owned boost cards make: the coin
// `discount` and the income multiplier `coinSpeed` (to which the x2 and x5 boosts add).
// States, prices and rolls are computed on demand from the profile and the tables.
class BuyCarManager : public engine::Component {
  public:
    using CanBuyState = game::CanBuyState;

    // The component on "Scripts", looked up once and cached; null when there is none.
    static BuyCarManager* Instance();

    // The boost-card rows of the card table (shared with it), in table order; empty until
    // InitActiveItem has run.
    std::vector<std::shared_ptr<itemData>> activeItems;
    // Levels of the highest owned income card and discount card; 0 for none.
    int MaxSpeedlevel = 0;
    int MaxDiscountlevel = 0;
    // Share taken off coin prices, 0 to 1.
    float discount = 0;
    float coinSpeed = 1.0f;

    // Reads the cards one frame after the first frame, when the profile and tables are in place.
    void Start() override;

    double getCarCoinPrice(int carLevel) const;
    int getCarDiamondPrice(int carLevel) const;
    CanBuyState GetCanBuyState(int carLevel) const;
    int GetQuickCarID() const;
    // The car level inside a free gift box and inside an ad gift box.
    int GetFreeCarID() const;
    int GetADCarID() const;

    // A coin purchase of one car of `carLevel`, checked when it is made: the price is computed
    // now and refused (false, nothing placed) when the coins do not cover it; the car goes into
    // a random empty cell (the first one for the tutorial's buy) and the price is taken only
    // once it is placed; the level's purchase counter grows by one.
    bool BuyCarWithCoins(int carLevel, bool firstEmptyCell = false);

    void InitActiveItem();
    void SyncDisCount();
    // Recomputes coinSpeed and announces the grid's income before the multiplier.
    void SyncSpeed();
    const itemData* GetDataByMaxDiscountlevel() const;
    const itemData* GetDataByMaxSpeedlevel() const;
    // The cards' active flags joined by "-" (the stored form); empty while there are none.
    std::string GetItemString() const;

    // The highest level from the highest car down whose state is coin; -1 when none is.
    int GetFreeLevelUp() const;
    // Levels to upgrade the car just bought for coins by, or -1 for no upgrade.
    int CheckUpgradeCar(int currentCar) const;

    // The profile key of the coin-purchase counter of a level.
    static std::string CarBuyCountKey(int carLevel);

  private:
    engine::Routine InitNextFrame();
    std::vector<purchase::BoostCard> Cards() const;
    const CarItem* Row(int carLevel) const;

    static engine::Ref<BuyCarManager> instance_;
};

}  // namespace game
