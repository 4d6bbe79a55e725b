/*
 * Gives the player what the payment service still lists as unfinished. QueryUnfinished registers a
 * callback and sends the query; the callback passes a copy of the answer to HandleOrders, which
 * looks up each order's id among the remembered ones, turns its product text into a grant through
 * GrantRestored, then remembers the id, saves the profile and queues the consume behind the
 * frame's flush. Of the outcomes, only Granted leads to a consume; the other two leave the order
 * open to be offered again. The remembered ids are kept as JSON text in the key-value store and
 * are read and parsed afresh for each lookup.
 */
#include "game/economy/store/PurchaseRestore.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/PanelType.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/daily/LotteryPanel.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/services/Seams.h"
#include "game/economy/store/HuaWeiVipController.h"
#include "game/economy/store/ProductCatalogue.h"
#include "game/economy/store/StoreGrants.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxIap.h"
#include "game/platform/services/PlatformServices.h"

namespace game {

// The main screen's restore at start (channel "huawei").
void MainPanel::Pay() {
    restore::QueryUnfinished();
}

namespace restore {
namespace {

using engine::PlayerPrefs;

constexpr int kRestoreIcons = 100;
// "6元获取所有奖励": 28 hours of the grid's output.
constexpr double kAllPrizesSeconds = 28.0 * 60 * 60;

// A car `levels` above the highest reached into a random empty cell; maxCarLevel stays.
Outcome UnlockCar(std::string_view product, int levels) {
    SlotPanel* grid = SlotPanel::Instance();
    if (!grid || !grid->CheckHaveEmpty()) return Outcome::Waiting;
    engine::Log::Error(std::string(product));
    // The clamp makes the gain shrink near the top: with 49 as the highest level and 3 levels
    // asked for, the car gets level 50, not 52.
    const int level = std::clamp(GameData::HighestCarLevel() + levels, 0, 50);
    // Creation can still fail after the check for an empty cell. Answering Waiting keeps the order
    // unconsumed instead of finishing it without a car.
    if (!grid->CreateCarItemByID(level)) return Outcome::Waiting;
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    return Outcome::Granted;
}

void AllPrizes() {
    SlotPanel* grid = SlotPanel::Instance();
    const double output = grid ? grid->UpdateOutccputSpeed().ToDouble() : 0.0;
    // The factor is 28 * 3600 = 100800 seconds, so an output of 5 a second adds 504000 coins. With
    // no grid the output is 0 and the coin part adds nothing, while the other prizes are still
    // given.
    if (GameData* profile = GameData::Instance()) profile->coinNum += output * kAllPrizesSeconds;
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kRestoreIcons, {0, 0, 0}, 0);
    economy::AddFreeCar(4, 4);
    economy::GrantX5Boost();
    store::GrantDiamonds(20);
    economy::GrantX2Boost();
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    TipManager::Toast("幸运抽奖获取所有奖励");
}

Outcome Diamonds(int amount) {
    store::GrantDiamonds(amount);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    return Outcome::Granted;
}

// Appends without looking for a duplicate, as HandleOrders calls it just for ids that Remembered
// did not find. A damaged record reads as empty, so the next call replaces it with a list of the
// one new id.
void Remember(const std::string& id) {
    std::vector<std::string> ids = RememberedOrders();
    ids.push_back(id);
    // New ids go to the back, so the cut is made at the front: with 201 ids, end - 200 is begin +
    // 1 and just the oldest one goes. Without the size check the subtraction would reach before
    // begin.
    if (ids.size() > kRememberedOrders)
        ids.erase(ids.begin(), ids.end() - static_cast<long>(kRememberedOrders));
    platform::Json list = platform::Json::array();
    for (const std::string& each : ids)
        list.push_back(each);
    PlayerPrefs::SetString(kRestoredOrdersKey, platform::WriteJson(list));
}

bool Remembered(const std::string& id) {
    const std::vector<std::string> ids = RememberedOrders();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::vector<std::string> RememberedOrders() {
    const std::string text = PlayerPrefs::GetString(kRestoredOrdersKey, "");
    // A missing key is no damage, so it returns here without the warning below.
    if (text.empty()) return {};
    std::vector<std::string> ids;
    try {
        platform::Json list = platform::ParseJson(text);
        // Valid JSON of another shape, such as an object, is sent to the catch below, which logs
        // it and answers with no ids.
        if (!list.is_array()) throw platform::JsonError("not a list");
        for (const platform::Json& id : list) {
            // An entry that is not a text is skipped and the others still count; the next Remember
            // then writes the list without it.
            if (id.is_string()) ids.push_back(id.get<std::string>());
        }
    } catch (const platform::JsonError& e) {
        engine::Log::Warning(std::string("Stored ") + kRestoredOrdersKey + " is damaged (" +
                             e.what() + "); no order counts as restored");
        return {};
    }
    return ids;
}

std::function<void()>& LotteryDraw() {
    // One static serves all callers, and it is returned by reference, so assigning to the result
    // replaces the draw for every later call.
    static std::function<void()> draw = [] {
        auto* lottery = UIManager::Instance().GetPanel<LotteryPanel>(PanelType::LotteryPanel);
        if (!lottery) return;
        lottery->OnEnter();
        lottery->StartLottery();
    };
    return draw;
}

Outcome GrantRestored(std::string_view product) {
    // The match is exact and the first one wins: diamond packs, then cards, then the single
    // products. Branches that call Diamonds or UnlockCar return the outcome of that helper, while
    // the others run on to the Granted at the end.
    for (const catalogue::Product& pack : catalogue::kDiamondPacks) {
        if (product == pack.name) return Diamonds(pack.diamonds);
    }
    for (const catalogue::CardProduct& card : catalogue::kCards) {
        if (product == card.product.name) {
            // The row's distance from the start of kCards serves as the Card value, so the enum
            // and the table must keep the same order: the second row gives 1. The loop has to take
            // the rows by reference, since the address of a copy would give a meaningless
            // distance.
            store::GrantCard(static_cast<catalogue::Card>(&card - catalogue::kCards.data()), false);
            return Outcome::Granted;
        }
    }
    if (product == catalogue::kStarterPack.name) {
        store::GrantStarterPack();
    } else if (product == catalogue::kValuePack.name) {
        store::GrantValuePack();
    } else if (product == "五倍领取") {
        return Diamonds(20);
    } else if (product == catalogue::kDoubleIncome.name) {
        store::GrantDoubleIncome();
    } else if (product == catalogue::kRevivePack.name) {
        store::GrantRevivePack(false);
    } else if (product == catalogue::kSummerPack.name) {
        store::GrantSummerPack();
    } else if (product == "解锁新车") {
        return UnlockCar(product, 1);
    } else if (product == "解锁高级车") {
        return UnlockCar(product, 2);
    } else if (product == "解锁更高级车") {
        return UnlockCar(product, 3);
    } else if (product == catalogue::kFirstBuyPack.name) {
        store::GrantFirstBuyPack();
    } else if (product == "试用新车十次") {
        if (HuaWeiVipController* vip = HuaWeiVipController::ins()) vip->VipChangeAdsState();
        if (GameData* profile = GameData::Instance()) profile->SaveData();
    } else if (product == "1元购买") {
        if (LotteryDraw()) LotteryDraw()();
    } else if (product == "6元获取所有奖励") {
        AllPrizes();
    } else if (product == "双倍签到奖励") {
        return Diamonds(30);
    } else if (product == "强化补给") {
        economy::AddFreeCar(6, 1);
        if (GameData* profile = GameData::Instance()) profile->SaveData();
        TipManager::Toast("补发强化补给");
    } else if (product == "解锁距离赛") {
        PlayerPrefs::SetInt("UnLockedDistanceRace", 1);
        if (GameData* profile = GameData::Instance()) profile->SaveData();
        if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
            main->UpdateMultiplayer();
    } else {
        return Outcome::Unknown;
    }
    return Outcome::Granted;
}

void HandleOrders(Rux::IAP::ParamList& orders) {
    for (Rux::IAP::Param& order : orders) {
        const std::string product = order.product.name.value_or("");
        engine::Log::Info(product + "---购买物品名称");
        const std::optional<std::string>& id = order.order.id;
        // The id is looked up before the grant and remembered right after it, so an id that comes
        // twice in one answer is also granted just once.
        if (id && !id->empty() && Remembered(*id)) {
            engine::Log::Warning("Restore: order " + *id + " of " + product +
                                 " was granted before; consumed without a second grant");
            RuxIap::Consume(order);
            continue;
        }
        const Outcome outcome = GrantRestored(product);
        if (outcome == Outcome::Unknown)
            engine::Log::Warning("Restore: no rule for the product \"" + product +
                                 "\"; the order stays unfinished");
        // Waiting and Unknown stop here with their ids not remembered. Were such an id remembered,
        // the next offer of the order would be consumed with nothing granted.
        if (outcome != Outcome::Granted) continue;
        if (id && !id->empty()) Remember(*id);
        if (GameData* profile = GameData::Instance()) profile->SaveData();
        // The service forgets the order only once the grant is on the disk, with the rest of
        // the frame's writes.
        platform::FlushAfterFrame([order]() mutable { RuxIap::Consume(order); });
    }
}

void QueryUnfinished() {
    RuxIap::Param query;
    // Added before the query is sent, so the answer cannot arrive without a listener.
    query.cbi().Add<Rux::IAP::ParamList>(Rux::DevKit::EventType::结束,
                                         [](const Rux::IAP::ParamList& answer) {
                                             // The answer comes as const while HandleOrders takes
                                             // a list it may change, hence the copy.
                                             Rux::IAP::ParamList orders = answer;
                                             HandleOrders(orders);
                                         });
    RuxIap::QueryAll(query);
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

}  // namespace restore
}  // namespace game
