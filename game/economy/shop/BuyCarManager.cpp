/*
 * Decides how car levels can be bought, charges for coin purchases and turns the owned boost cards
 * into a discount and an income multiplier. It gathers inputs from the profile, tables, channel
 * and hub, and leaves the arithmetic and choices to the functions in `purchase`. InitActiveItem
 * loads the card flags first; the highest owned levels follow from them, and SyncDisCount and
 * SyncSpeed derive `discount` and `coinSpeed` from those levels. Coin prices then use `discount`,
 * so a change of cards must be followed by a sync before prices are read.
 */
#include "game/economy/shop/BuyCarManager.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {

engine::Ref<BuyCarManager> BuyCarManager::instance_;

BuyCarManager* BuyCarManager::Instance() {
    return FindOnScripts(instance_);
}

void BuyCarManager::Start() {
    StartCoroutine(InitNextFrame());
}

// Until this resumes, activeItems is empty, `discount` is 0 and `coinSpeed` is 1, so a price asked
// for earlier carries no card discount.
engine::Routine BuyCarManager::InitNextFrame() {
    co_await engine::wait::NextFrame();
    InitActiveItem();
}

// The level is appended as decimal digits, so level 12 counts under "CarBuyCount12". Changing the
// form would restart the counts already stored.
std::string BuyCarManager::CarBuyCountKey(int carLevel) {
    return "CarBuyCount" + std::to_string(carLevel);
}

const CarItem* BuyCarManager::Row(int carLevel) const {
    return FindCarRow(carLevel);
}

double BuyCarManager::getCarCoinPrice(int carLevel) const {
    const CarItem* row = Row(carLevel);
    // A level without a row can never be afforded.
    if (!row) return std::numeric_limits<double>::infinity();
    // The count of earlier purchases of this same level feeds the price, so buying one level
    // leaves the prices of the others as they were.
    const int count = GameData::StoredCount(CarBuyCountKey(carLevel));
    return purchase::CoinPrice(row->Buy_Gold, row->Add_Gold, count, discount);
}

// A level without a row costs the largest int, the integer counterpart of the infinite coin price.
int BuyCarManager::getCarDiamondPrice(int carLevel) const {
    const CarItem* row = Row(carLevel);
    return row ? row->buy_diamond : std::numeric_limits<int>::max();
}

BuyCarManager::CanBuyState BuyCarManager::GetCanBuyState(int carLevel) const {
    purchase::BuyStateInputs in;
    in.maxCarLevel = GameData::HighestCarLevel();
    // Without a row for the highest car, bonusLevel keeps its default.
    if (const CarItem* top = Row(in.maxCarLevel)) in.bonusLevel = top->bonusCar_level;
    in.reviewBuild = economy::ReviewBuild();
    in.adOpen = RuxCfg::adOpen();
    const std::string channel = RuxApp::channel();
    in.channel = channel;
    in.paidUnlocks = HuaWeiVipController::PaidUnlocksOpen();
    bool adForBonus = false;
    const CanBuyState state = purchase::BuyState(carLevel, in, &adForBonus);
    // The flag affects only analytics, not the returned state. The scans in GetQuickCarID and
    // GetFreeLevelUp come through here as well, so they can send this event too.
    if (adForBonus) QvAdManager::Event(analytics::kFindAdvCarz);
    return state;
}

// The chooser receives callbacks, so it works with the same states and prices that a direct query
// gives at this moment.
int BuyCarManager::GetQuickCarID() const {
    return purchase::ChooseQuickCar(
        GameData::HighestCarLevel(), [this](int level) { return GetCanBuyState(level); },
        [this](int level) { return getCarCoinPrice(level); });
}

namespace {

// Both box tables are looked up by the player's highest car level, and that row's two level and
// weight pairs go into the draw. The template lets the free and ad boxes share this code while
// using separate tables.
template <class Row>
int DrawGiftBoxCar(const char* table) {
    const int m = GameData::HighestCarLevel();
    const Row* row = Table<Row>::Find(m);
    if (!row) {
        // A box still holds a car: the lowest one.
        engine::Log::Error(std::string("No ") + table + " row for the highest car level " +
                           std::to_string(m) + "; the box holds a level-1 car");
        return 1;
    }
    return purchase::GiftBoxLevel(row->random_level_01, row->random_weight_01, row->random_level_02,
                                  row->random_weight_02, engine::Random::Shared());
}

}  // namespace

int BuyCarManager::GetFreeCarID() const {
    return DrawGiftBoxCar<FreeCarsData>("FreeCarsData");
}

int BuyCarManager::GetADCarID() const {
    return DrawGiftBoxCar<ADCarsData>("ADCarsData");
}

bool BuyCarManager::BuyCarWithCoins(int carLevel, bool firstEmptyCell) {
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid) return false;
    const double price = getCarCoinPrice(carLevel);
    // Written as a negated <= so that a NaN price is refused as well. The infinite price of a
    // level without a row also fails here, whatever finite total is held.
    if (!(price <= GameData::CoinTotal())) {
        engine::Log::Warning("Car purchase refused: level " + std::to_string(carLevel) +
                             " costs more than the coins held");
        return false;
    }
    const bool placed =
        firstEmptyCell ? grid->CreateCarItemGuide(carLevel) : grid->CreateCarItemByID(carLevel);
    // Placement comes before payment: when no car was placed, neither the coins nor the purchase
    // count change.
    if (!placed) return false;
    if (GameData* profile = GameData::Instance()) profile->coinNum -= price;
    const std::string key = CarBuyCountKey(carLevel);
    // The price was fixed before this step, so a purchase made at count 3 pays the price for 3,
    // and the next one is priced at 4.
    GameData::AddStoredCount(key);
    // The coins and the grid go with the purchase count, in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    return true;
}

std::vector<purchase::BoostCard> BuyCarManager::Cards() const {
    std::vector<purchase::BoostCard> cards;
    cards.reserve(activeItems.size());
    for (const auto& row : activeItems) {
        // Only the exact text "1" marks a card as owned; any other flag reads as not owned.
        cards.push_back({row->type, row->level, row->value, row->active == "1"});
    }
    return cards;
}

void BuyCarManager::InitActiveItem() {
    // Copies the pointers, not the rows, so the flags written below also change the card table's
    // own rows.
    activeItems = Table<itemData>::values;
    bool damaged = false;
    GameData* profile = GameData::Instance();
    const std::string stored = profile ? profile->activeItem : std::string();
    const std::vector<std::string> flags =
        purchase::CardFlags(stored, activeItems.size(), &damaged);
    if (damaged) {
        stored_record::SetAside(
            profile_keys::kActiveItem, stored,
            "no flag for each of the " + std::to_string(activeItems.size()) + " card rows",
            "cards without a clean flag count as not owned");
    }
    // Relies on CardFlags returning one flag for each card row, which is why it is given the row
    // count.
    for (size_t i = 0; i < activeItems.size(); ++i)
        activeItems[i]->active = flags[i];
    const std::vector<purchase::BoostCard> cards = Cards();
    const purchase::CardLevels owned = purchase::OwnedCardLevels(cards);
    // The levels only rise here: with a held level of 3, an owned level of 2 leaves 3 in place.
    // They must be settled before the two syncs below, which read them.
    if (owned.speed > MaxSpeedlevel) MaxSpeedlevel = owned.speed;
    if (owned.discount > MaxDiscountlevel) MaxDiscountlevel = owned.discount;
    SyncDisCount();
    SyncSpeed();
}

void BuyCarManager::SyncDisCount() {
    discount = purchase::DiscountFor(MaxDiscountlevel, Cards());
}

void BuyCarManager::SyncSpeed() {
    const HuaWeiVipController* vip = HuaWeiVipController::ins();
    // A missing entitlement record counts as no permanent doubling. The boost states are read now,
    // so this has to run again whenever a boost starts or ends.
    coinSpeed = purchase::SpeedFor(MaxSpeedlevel, Cards(), economy::X2BoostRuns(),
                                   economy::X5BoostRuns(), vip && vip->DoubleAdditionForever);
    SlotPanel* grid = SlotPanel::Instance();
    // Sent on every sync, even if coinSpeed came out the same; without a grid it carries a default
    // Decimal.
    ProcessEventBus().DispatchEvent(events::kOutputSpeed,
                                    grid ? grid->UpdateOutccputSpeed() : engine::Decimal());
}

namespace {

// The first match in table order wins if a type and level repeat. The pointer is borrowed from the
// shared row, and null means no match, so callers must test it.
const itemData* FirstCard(const std::vector<std::shared_ptr<itemData>>& rows, int type, int level) {
    for (const auto& row : rows) {
        if (row->type == type && row->level == level) return row.get();
    }
    return nullptr;
}

}  // namespace

const itemData* BuyCarManager::GetDataByMaxDiscountlevel() const {
    return FirstCard(activeItems, 2, MaxDiscountlevel);
}

const itemData* BuyCarManager::GetDataByMaxSpeedlevel() const {
    return FirstCard(activeItems, 1, MaxSpeedlevel);
}

// Flags "1", "0", "1" give "1-0-1". The order is the table's, so the text fits only a table with
// the same row order.
std::string BuyCarManager::GetItemString() const {
    std::string text;
    for (size_t i = 0; i < activeItems.size(); ++i) {
        if (i) text += '-';
        text += activeItems[i]->active;
    }
    return text;
}

int BuyCarManager::GetFreeLevelUp() const {
    return purchase::HighestCoinLevel(GameData::HighestCarLevel(),
                                      [this](int level) { return GetCanBuyState(level); });
}

int BuyCarManager::CheckUpgradeCar(int currentCar) const {
    // With a highest coin level of 8, a level-5 car gives a gap of 3. When no level sells for
    // coins, the -1 makes the gap negative, here -6.
    const int gap = GetFreeLevelUp() - currentCar;
    std::vector<purchase::UpgradeChance> rows;
    rows.reserve(Table<FreeCarsLevelUpData>::values.size());
    for (const auto& row : Table<FreeCarsLevelUpData>::values) {
        rows.push_back({row->minus_level, row->freelevelup_chance, row->plus_level});
    }
    return purchase::UpgradeRoll(gap, rows, engine::Random::Shared());
}

}  // namespace game
