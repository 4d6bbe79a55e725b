#include "game/racing/results/ResultOwed.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/shop/PurchaseRules.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/RaceResultPanel.h"
#include "game/racing/results/RankItem.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/endless/EndlessPlan.h"

namespace game::result_owed {
namespace {

using engine::Decimal;
using engine::PlayerPrefs;

constexpr int kFlyCount = 100;

}  // namespace

bool Owed::Any() const {
    return ticket || diamonds > Decimal() || coins > Decimal();
}

std::optional<Owed> Parse(std::string_view stored) {
    if (stored.empty()) return Owed{};
    if (stored == kTicket) return Owed{true, {}, {}};
    const std::vector<std::string_view> fields = UtilTools::Split(stored, ',');
    if (fields.size() != 2) return std::nullopt;
    const std::optional<Decimal> diamonds = profile_text::ParseWholeAmount(fields[0]);
    const std::optional<Decimal> coins = profile_text::ParseAmount(fields[1]);
    if (!diamonds || !coins) return std::nullopt;
    return Owed{false, *diamonds, *coins};
}

namespace {

// The most a result screen can pay, and so the most a result can owe.
struct Reach {
    // A level or AI race: the largest diamonds of the road table and of the first place, at
    // the largest multiple their screens pay; no coins.
    engine::Decimal raceDiamonds;
    // An endless run: its pickups within the best distance stored (the result stores its
    // distance with what it owes), a coin pickup at the grid's output with the largest income
    // multiplier, all at the ad's multiple.
    double endlessDiamonds = 0;
    double endlessCoins = 0;
};

Reach ResultReach() {
    Reach reach;
    int diamonds = RankItem::DiamondsOf(1);
    for (const auto& row : Table<roadData>::values)
        diamonds = std::max(diamonds, row->diamonds);
    reach.raceDiamonds = Decimal(static_cast<int64_t>(diamonds) * RaceResultPanel::kPayTimes);

    GameData* profile = GameData::Instance();
    const double pickups =
        static_cast<double>(endless::MostPickups(profile ? profile->roadLength : 0)) *
        ClgResultPanel::kAdTimes;
    SlotPanel* grid = SlotPanel::Instance();
    const double output = grid ? grid->UpdateOutccputSpeed().ToDouble() : 0;
    // Every card of the table as if owned: the multiplier of the run may have had any of them.
    std::vector<purchase::BoostCard> cards;
    for (const auto& row : Table<itemData>::values)
        cards.push_back({row->type, row->level, row->value, true});
    reach.endlessDiamonds = pickups;
    reach.endlessCoins = pickups * EndLessMapCreater::kCoinPickupSeconds * output *
                         static_cast<double>(purchase::LargestSpeed(cards));
    return reach;
}

bool WithinReach(const Owed& owed, const Reach& reach) {
    if (owed.ticket) return true;
    if (owed.coins.IsZero() && owed.diamonds <= reach.raceDiamonds) return true;
    // The coins were summed in decimals, the reach in doubles: a hair of rounding is no damage.
    constexpr double kRounding = 1 + 1e-9;
    return owed.diamonds.ToDouble() <= reach.endlessDiamonds &&
           owed.coins.ToDouble() <= reach.endlessCoins * kRounding;
}

}  // namespace

std::string Format(const Owed& owed) {
    if (owed.ticket) return std::string(kTicket);
    if (!owed.Any()) return "";
    return owed.diamonds.ToString() + "," + owed.coins.ToString();
}

Owed Load() {
    const auto owed =
        stored_record::ReadOwed(kKey, stored_record::Holds::Text, Parse, "no result's reward");
    if (!owed.value) return {};
    // Owing nothing is within any reach: the usual start reads no tables for it.
    if (owed.value->Any() && !WithinReach(*owed.value, ResultReach())) {
        stored_record::Discard(kKey, owed.stored, "more than any result screen pays");
        return {};
    }
    return *owed.value;
}

void Store(const Owed& owed) {
    PlayerPrefs::SetString(kKey, Format(owed));
}

void Clear() {
    PlayerPrefs::SetString(kKey, "");
}

Owed PayOwed() {
    GameData* profile = GameData::Instance();
    // A profile that did not load saves nothing: the debt waits for a start that can pay it.
    if (!profile || !profile->StartRefusal().empty()) return {};
    const Owed owed = Load();
    if (!owed.Any()) {
        // "0,0" owes nothing either.
        if (!PlayerPrefs::Store().ValueText(kKey).empty()) Clear();
        return {};
    }
    if (owed.ticket) {
        // Up to a day's tries: yesterday's unused ticket would not have outlived the new day.
        profile->challengTimes =
            std::max(profile->challengTimes,
                     std::min(profile->challengTimes + 1, GameData::kDailyChallengTimes));
        engine::Log::Info(
            "Race result: the ticket of an endless run left without a result is back");
        if (UIManager::Instance().IsGetPanel(PanelType::MainPanel)) {
            if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
                main->UpdateChallenge();
        }
    } else {
        engine::Log::Info("Race result: paying the reward left on a result screen, " +
                          owed.diamonds.ToString() + " diamonds and " + owed.coins.ToString() +
                          " coins");
        popup_parts::AddDiamonds(owed.diamonds);
        profile->coinNum += owed.coins.ToDouble();
        // The result's own flights, as its collect would have played them.
        if (owed.diamonds > Decimal())
            CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, kFlyCount,
                                       engine::Vector3(0), 0);
        if (owed.coins > Decimal())
            CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kFlyCount,
                                       engine::Vector3(0), 0);
    }
    // The payment and the end of the debt reach the store in the same frame.
    Clear();
    profile->SaveData();
    popup_parts::AnnounceCoins();
    return owed;
}

}  // namespace game::result_owed
