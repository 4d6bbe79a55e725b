#include "game/racing/results/ResultOwed.h"

#include <algorithm>
#include <optional>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"

namespace game::result_owed {
namespace {

using engine::Decimal;
using engine::PlayerPrefs;

constexpr int kFlyCount = 100;

std::optional<Decimal> Amount(std::string_view text) {
    std::optional<Decimal> value = Decimal::Parse(text);
    if (!value || *value < Decimal()) return std::nullopt;
    return value;
}

}  // namespace

bool Owed::Any() const {
    return ticket || diamonds > Decimal() || coins > Decimal();
}

Owed Parse(std::string_view stored) {
    if (stored.empty()) return {};
    if (stored == kTicket) return {true, {}, {}};
    const std::vector<std::string_view> fields = UtilTools::Split(stored, ',');
    std::optional<Decimal> diamonds, coins;
    if (fields.size() == 2) {
        diamonds = Amount(fields[0]);
        coins = Amount(fields[1]);
    }
    if (!diamonds || !coins) {
        engine::Log::Warning("Race result: the owed reward \"" + engine::LogText(stored) +
                             "\" is damaged; nothing is paid for it");
        return {};
    }
    return {false, *diamonds, *coins};
}

std::string Format(const Owed& owed) {
    if (owed.ticket) return std::string(kTicket);
    if (!owed.Any()) return "";
    return owed.diamonds.ToString() + "," + owed.coins.ToString();
}

Owed Load() {
    return Parse(PlayerPrefs::GetString(kKey, ""));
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
        // A damaged record is dropped with its log line, once.
        if (!PlayerPrefs::GetString(kKey, "").empty()) Clear();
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
