/*
 * Keeps rewards that were shown but not yet settled in PlayerPrefs, under one key for the level-up
 * and one for the new car, so that a later start can offer them again. The panels store and clear
 * the records; each store replaces the whole record. Loading checks a record against the player's
 * progress before it is offered, because the panel pays the amounts it is given. OfferAgain runs
 * that path for both, the level-up first.
 */
#include "game/economy/popups/PopupOwed.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/CarItem.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/profile/StoredRecord.h"
#include "game/core/services/Seams.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"

namespace game::popup_owed {
namespace {

using engine::Decimal;
using engine::PlayerPrefs;

// The most the level-ups up to `level` pay: what the pop-up holds when none was collected.
LevelUpReward Reach(int level) {
    LevelUpReward reach;
    // Slots are not summed from the rows but held to the overall maximum. Coins and diamonds start
    // from level 2, the first level reached by a level-up: for level 4 the rows 2, 3 and 4 are
    // added, and a level without a row adds nothing.
    reach.slots = profile_text::kMaxSlots;
    for (int l = 2; l <= level; ++l) {
        if (const LevelData* row = core::LevelRow(l)) {
            reach.coins = reach.coins + row->levelup_coin;
            reach.diamonds = reach.diamonds + Decimal(row->levelup_diamond);
        }
    }
    return reach;
}

// A profile that did not load saves nothing: what is owed waits for a start that can pay it.
bool ProfileLoaded() {
    GameData* profile = GameData::Instance();
    return profile && profile->StartRefusal().empty();
}

}  // namespace

bool LevelUpReward::Any() const {
    return coins > Decimal() || diamonds > Decimal() || slots > 0;
}

// An empty text is a valid record that owes nothing, while nullopt marks one that cannot be read.
// "1500,20,1" means 1500 coins, 20 diamonds and 1 slot; "1500,20" has too few fields, and a slot
// count of -1 is refused.
std::optional<LevelUpReward> ParseLevelUp(std::string_view stored) {
    if (stored.empty()) return LevelUpReward{};
    const std::vector<std::string_view> fields = UtilTools::Split(stored, ',');
    if (fields.size() != 3) return std::nullopt;
    const std::optional<Decimal> coins = profile_text::ParseAmount(fields[0]);
    const std::optional<Decimal> diamonds = profile_text::ParseWholeAmount(fields[1]);
    const std::optional<int> slots = profile_text::ParseInt(fields[2]);
    if (!coins || !diamonds || !slots || *slots < 0) return std::nullopt;
    return LevelUpReward{*coins, *diamonds, *slots};
}

std::string FormatLevelUp(const LevelUpReward& reward) {
    if (!reward.Any()) return "";
    // The order of the fields must match ParseLevelUp, or rewards already stored would be misread.
    return reward.coins.ToString() + "," + reward.diamonds.ToString() + "," +
           std::to_string(reward.slots);
}

LevelUpReward LoadLevelUp() {
    const auto owed = stored_record::ReadOwed(kLevelUpKey, stored_record::Holds::Text, ParseLevelUp,
                                              "no level-up reward");
    if (!owed.value) return {};
    const GameData* profile = GameData::Instance();
    // Without a profile the level counts as 1, whose bound is 0 coins and 0 diamonds, so a real
    // debt would be discarded. OfferAgain therefore checks ProfileLoaded before it loads anything.
    const LevelUpReward reach = Reach(profile ? profile->currentUserLevel : 1);
    // One amount over its bound drops the whole record instead of trimming it: with a bound of 500
    // coins, 500 is offered, while 501 loses the diamonds and slots too.
    if (owed.value->coins > reach.coins || owed.value->diamonds > reach.diamonds ||
        owed.value->slots > reach.slots) {
        stored_record::Discard(kLevelUpKey, owed.stored,
                               "more than the level-ups up to the player's level pay");
        return {};
    }
    return *owed.value;
}

void StoreLevelUp(const LevelUpReward& reward) {
    PlayerPrefs::SetString(kLevelUpKey, FormatLevelUp(reward));
}

void ClearLevelUp() {
    PlayerPrefs::SetString(kLevelUpKey, "");
}

int LoadNewCar() {
    // A car level, stored as its text or as a number; 0 for none owed.
    const auto owed = stored_record::ReadOwed(
        kNewCarKey, stored_record::Holds::Number,
        [](std::string_view text) -> std::optional<int> {
            if (text.empty()) return 0;
            const std::optional<int> level = profile_text::ParseInt(text);
            // With 8 as the highest car level, "8" is accepted, while "9" and "0" are refused and
            // come out as 0 from value_or below.
            if (!level || *level < 1 || *level > GameData::HighestCarLevel()) return std::nullopt;
            return level;
        },
        "no car level reached");
    return owed.value.value_or(0);
}

void StoreNewCar(int carLevel) {
    PlayerPrefs::SetString(kNewCarKey, std::to_string(carLevel));
}

void ClearNewCar() {
    PlayerPrefs::SetString(kNewCarKey, "");
}

void OfferAgain() {
    if (!ProfileLoaded()) return;
    UIManager& panels = UIManager::Instance();
    if (const LevelUpReward reward = LoadLevelUp(); reward.Any()) {
        engine::Log::Info("Level-up: its reward left on screen is offered again, " +
                          reward.coins.ToString() + " coins and " + reward.diamonds.ToString() +
                          " diamonds");
        if (auto* panel = panels.GetPanel<LevelUpPanel>(PanelType::LevelUpPanel)) {
            // The panel is opened before it is filled, as ShowOwed works on an open pop-up. The
            // record is not cleared here but by the collect, so quitting once more still leaves
            // the reward owed.
            panel->OnEnter();
            panel->ShowOwed(reward);
        }
    } else if (!PlayerPrefs::Store().ValueText(kLevelUpKey).empty()) {
        ClearLevelUp();  // "0,0,0" owes nothing either
    }
    if (const int level = LoadNewCar(); level > 0) {
        const CarItem* row = FindCarRow(level);
        auto* panel = panels.GetPanel<NewCarPanel>(PanelType::NewCarPanel);
        // With no row for the level or no panel to show it, the record stays stored and can be
        // tried again at a later start.
        if (!row || !panel) return;
        engine::Log::Info("New car: the pop-up of car level " + std::to_string(level) +
                          " left on screen shows again");
        panel->OnEnter();
        panel->ShowOwed(*row);
    }
}

}  // namespace game::popup_owed
