/*
 * Shows or hides badges by pairing, for each kind, a registered object with a registered rule that
 * a sync runs on it. Register the badge before its rule: AddPoint only stores, while
 * AddPointAction also syncs, so a badge added later keeps its state until the next SyncPointState.
 * The lottery rule does more than look: it grants and saves a refill that has fallen due.
 */
#include "game/core/ui/RedPointManager.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/Seams.h"
#include "game/core/util/ScriptsInstance.h"

namespace game {
namespace {

// A tick count as text; 0 when it is empty or not a whole number.
int64_t ParseTicks(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" reads as 12 without an
    // error; comparing `end` turns that into 0 as well.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

RedPointManager* RedPointManager::Instance() {
    static engine::Ref<RedPointManager> cache;
    return FindOnScripts(cache);
}

void RedPointManager::AddPoint(PointType type, engine::GameObject& badge) {
    auto found = redPointGO_.find(type);
    // A reference to a destroyed badge counts as free, so its replacement can register under the
    // same kind.
    if (found != redPointGO_.end() && found->second) {
        engine::Log::Error("badge " + std::to_string(static_cast<int>(type)) +
                           " registered twice; the first one stays");
        return;
    }
    redPointGO_[type] = &badge;
}

void RedPointManager::AddPointAction(PointType type, Rule rule) {
    if (redPointActions_.count(type)) {
        engine::Log::Error("badge rule " + std::to_string(static_cast<int>(type)) +
                           " registered twice; the first one stays");
    } else {
        redPointActions_[type] = std::move(rule);
    }
    // Runs after a refused rule too, refreshing the badge by the first one.
    SyncPointState(type);
}

void RedPointManager::SyncPointState(PointType type) {
    auto badge = redPointGO_.find(type);
    auto rule = redPointActions_.find(type);
    if (badge == redPointGO_.end() || !badge->second || rule == redPointActions_.end()) return;
    // Checked ahead of the rule, so while ad buttons are barred the lottery rule does not run and
    // no refill is granted.
    if (!core::AdButtonsAllowed()) {
        badge->second->SetActive(false);
        return;
    }
    if (rule->second) rule->second(*badge->second);
}

void RedPointManager::SyncLottery(engine::GameObject& badge) {
    GameData* profile = GameData::Instance();
    std::optional<FreeDraws> draws;
    // Reading and writing fall back to the profile independently, so set readDraws and writeDraws
    // together to keep both on one store.
    if (sources.readDraws) {
        draws = sources.readDraws();
    } else if (profile) {
        draws = FreeDraws{profile->freeLotteryCount, profile->restorefreeTime};
    }
    if (!draws) {
        badge.SetActive(false);
        return;
    }
    if (draws->count == 0) {
        int64_t refill = ParseTicks(draws->refillTicks);
        int64_t now = sources.nowTicks ? sources.nowTicks() : GameData::NowTicks();
        // With a refill at tick 500, a clock at 500 gives 0 and is due, and one at 499 gives 1 and
        // waits. Unreadable text counts as tick 0, which is due at once.
        if (refill - now <= 0) {
            draws = FreeDraws{kRefilledDraws, ""};
            if (sources.writeDraws) {
                sources.writeDraws(*draws);
            } else if (profile) {
                profile->freeLotteryCount = draws->count;
                profile->restorefreeTime = draws->refillTicks;
                profile->SaveData();
            }
        }
    }
    badge.SetActive(draws->count != 0);
}

void RedPointManager::SyncShop(engine::GameObject& badge) {
    bool anyAdCar = false;
    for (int level = 1; level <= kCarLevels; ++level)
        if (core::CarBuyState(level) == CanBuyState::ad) anyAdCar = true;
    badge.SetActive(anyAdCar);
}

}  // namespace game
