#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/data/EconomyTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/income/OfflineRewardOwed.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/kills/KillHarness.h"

namespace game_test::kills {
namespace {

using engine::DateTime;
using engine::KeyValueStore;
using engine::PlayerPrefs;
namespace keys = game::profile_keys;
namespace text = game::profile_text;

// The start of a game that was closed for a day, with a month card whose day is due, killed at
// random moments from its creation on: the card's diamonds are paid and saved in the first
// frame, the offline check counts the day a second later, and the offer is collected at some
// point after it shows. Every restart finds the day's offer either still to count, owed or
// collected, once.
namespace offline_kill {

// The stored time of the last save that each life starts from (a day before it), and the coins
// of the offer the child counts as the player's and not yet collected.
constexpr const char* kArmed = "KillTest.armed";
constexpr const char* kDue = "KillTest.due";

// The next life: a day away, the card's day due, nothing owed, no account of the last life.
void Arm(KeyValueStore& store) {
    const DateTime now = DateTime::Now();
    const std::string away = text::FormatTicks(now.Ticks() - 24 * engine::TimeSpan::kTicksPerHour);
    store.SetString(std::string(keys::kLastTime), away);
    store.DeleteKey(std::string(keys::kLastTimeBefore));
    store.SetString(kArmed, away);
    store.SetString("MonthCardUserGetDiamondsRewardTimes",
                    DateTime(now.Ticks() - 24 * engine::TimeSpan::kTicksPerHour).Date().ToString());
    store.SetString(std::string(game::offline_owed::kKey), "");
    for (const char* key : {kCoins, kDue, kScreen})
        store.DeleteKey(key);
    store.Save();
}

void Seed(const std::filesystem::path& folder) {
    SeedProfile(folder, "1000");
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetString(std::string(keys::kPlaneInfo), "5-10-0-0");
    store->SetInt(std::string(keys::kMaxCarLevel), 10);
    store->SetString(
        "BuyMonthCardTime",
        DateTime(DateTime::Now().Ticks() - 5 * engine::TimeSpan::kTicksPerDay).ToString());
    Arm(*store);
}

game::OfflineRewardPanel* OpenOffer() {
    game::UIManager& panels = game::UIManager::Instance();
    if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return nullptr;
    auto* offer = panels.GetPanel<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
    return offer->gameObject().activeSelf() && !offer->Closing() ? offer : nullptr;
}

// The child's own account of what the day away is worth at the game's now: the offline table's
// pay at the grid's output, at most its largest offer.
double AbsenceWorth(int64_t since) {
    std::vector<game::income::OfflineBracket> rows;
    for (const auto& row : game::Table<game::offlinerewardData>::values)
        rows.push_back({row->min_time, row->max_time, row->revenue_multiple});
    const double output = game::SlotPanel::Instance()->UpdateOutccputSpeed().ToDouble();
    const double away =
        static_cast<double>(game::GameData::NowTicks() - since) / engine::TimeSpan::kTicksPerMinute;
    if (away < game::income::kMinOfflineMinutes) return 0;
    const double minutes = game::income::PaidOfflineMinutes(away, rows);
    return std::min(
        game::income::OfflineReward(minutes, output, game::income::OfflineMultiple(minutes, rows)),
        game::income::LargestOfflineOffer(output, rows));
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    std::string armed;
    // Once the game has counted the day (its stored time moved on), what it was worth then.
    std::optional<double> counted;
    bool collected = false;
    w.beforeCommit = [&] {
        game::GameData* profile = game::GameData::Instance();
        if (!profile || !game::SlotPanel::Instance()) return;
        const int64_t since = text::ParseTicks(armed).value_or(0);
        const bool moved = PlayerPrefs::GetString(keys::kLastTime, "") != armed;
        if (moved && !counted) counted = AbsenceWorth(since);
        const double due = collected ? 0 : counted ? *counted : AbsenceWorth(since);
        PlayerPrefs::SetString(kCoins, text::FormatCoin(profile->coinNum + due));
        PlayerPrefs::SetString(kDue, text::FormatCoin(due));
        PlayerPrefs::SetString(kScreen, collected     ? "collected"
                                        : OpenOffer() ? "offer"
                                        : moved       ? "counted"
                                                      : "not yet counted");
    };
    {
        std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
        if (!store) _exit(3);
        armed = store->GetString(kArmed, "");
    }
    // Kills may fall from the game's creation on.
    ChildPace pace(ready, seed);
    if (!w.Start()) _exit(3);
    for (;;) {
        // About the real pace, so that kills fall all over the first second and a half.
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        w.Frame();
        if (game::OfflineRewardPanel* offer = OpenOffer(); offer && pace.Draw(0, 5) == 0) {
            offer->RewardBtnClick();
            collected = true;
        }
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    KillOutcome o;
    std::unique_ptr<KeyValueStore> store = OpenLeft(folder, o);
    if (!store) return o;
    if (store->HasKey(kCoins)) {
        const bool notCounted =
            store->GetString(std::string(keys::kLastTime), "") == store->GetString(kArmed, "");
        const double owed =
            text::ParseCoin(store->GetString(std::string(game::offline_owed::kKey), ""))
                .value_or(0);
        const double due = text::ParseCoin(store->GetString(kDue, "0")).value_or(-1);
        const double held =
            text::ParseCoin(store->GetString(std::string(keys::kCoin), "0")).value_or(-1) + owed +
            (notCounted ? due : 0);
        o.CompareCoins(held, text::ParseCoin(store->GetString(kCoins, "0")).value_or(-1));
    }
    Arm(*store);
    return o;
}

}  // namespace offline_kill

TEST(GameKill, ADayAwayIsOfferedOnceWhereverAKillFallsInTheStart) {
    ExpectKillsLoseAndDuplicateNothing("on the start's offline income", offline_kill::Play,
                                       offline_kill::Seed, offline_kill::Check);
}

}  // namespace
}  // namespace game_test::kills
