// Buys, merges and sales on the grid write every key they change in one frame, and kills of the
// game while it buys, merges and sells find the grid and the coins of one whole frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/game/scene/kills/KillHarness.h"

namespace game_test::kills {
namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;
namespace text = game::profile_text;

// What the playing child knows at the end of each frame, stored in the same commit as the
// game's own keys.
constexpr const char* kLedgerUnits = "KillTest.units";
constexpr const char* kLedgerCoins = "KillTest.coins";
constexpr const char* kLedgerSold = "KillTest.sold";
constexpr const char* kLedgerOther = "KillTest.other";

std::string TrashPath() {
    return GameWorld::MainPath("GridRoot/MergeGrid(Clone)/Trash");
}

// A car of level L is worth 2^(L-1) level-1 cars: merges keep the sum, buys and sales move it.
int64_t Units(const std::vector<int>& levels) {
    int64_t units = 0;
    for (int level : levels)
        if (level > 0) units += int64_t{1} << (level - 1);
    return units;
}

// The cars bought with coins, in level-1 cars, by the purchase counters of a store.
int64_t BoughtUnits(const KeyValueStore& store) {
    int64_t units = 0;
    for (int level = 1; level <= game::GameData::kMaxCarLevel; ++level) {
        units += int64_t{store.GetInt(game::BuyCarManager::CarBuyCountKey(level), 0)}
                 << (level - 1);
    }
    return units;
}

std::string StoredCoins() {
    return PlayerPrefs::GetString(game::profile_keys::kCoin);
}

// The store holds the game's state as it is in memory: the grid and the coins of this moment.
void ExpectStoredAsShown() {
    EXPECT_EQ(PlayerPrefs::GetString(game::profile_keys::kPlaneInfo),
              text::FormatSlotRecord(GridLevels()));
    EXPECT_EQ(StoredCoins(), text::FormatCoin(game::GameData::Instance()->coinNum));
}

// Each move writes every key it changes at once, before any autosave: the end of the same
// frame commits all of them.
TEST(ValueMoves, BuyMergeAndSaleStoreAllTheirKeysAtOnce) {
    GameWorld w;
    SeedProfile(w.profileFolder(), "100000");
    {
        // Merges up to level 2 make no new highest car and cannot crit past it.
        auto store = KeyValueStore::Open(w.profileFolder());
        store->SetInt(std::string(game::profile_keys::kMaxCarLevel), 2);
    }
    ASSERT_TRUE(w.Start());
    w.Run(0.5);
    for (const char* move : {"buy", "guide buy", "merge", "sale"}) {
        SCOPED_TRACE(move);
        // Just after an autosave: whatever is stored now was written by the move itself.
        w.Run(1.0);
        ClosePopUps(w);
        w.Run(1.0);
        const std::string move_ = move;
        const std::vector<int> before = GridLevels();
        if (move_ == "buy") {
            ASSERT_TRUE(w.Click(kBuy));
        } else if (move_ == "guide buy") {
            w.Main().GuideBuy();
        } else if (move_ == "merge") {
            const int a = CellOfLevel(1);
            const int b = CellOfLevel(1, a);
            ASSERT_GE(b, 0);
            ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(a), GameWorld::CellPath(b)));
        } else {
            ASSERT_TRUE(w.events().Drag(GameWorld::CellPath(CellOfLevel(2)), TrashPath()));
        }
        ASSERT_NE(GridLevels(), before);
        ExpectStoredAsShown();
    }
}

// The playing child: the real game loop on the shared profile, buying, merging and selling at
// random until it is killed. At the end of every frame it writes what it holds in memory
// beside the game's keys.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, int ready, unsigned seed) {
    // Thousands of moves a second: only the warnings and errors are worth the output.
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    int64_t sold = 0;
    bool started = false;
    w.beforeCommit = [&] {
        if (!started) return;
        game::GameData* profile = game::GameData::Instance();
        const int64_t units = Units(GridLevels());
        PlayerPrefs::SetString(kLedgerUnits, std::to_string(units));
        PlayerPrefs::SetString(kLedgerCoins, text::FormatCoin(profile->coinNum));
        PlayerPrefs::SetString(kLedgerSold, std::to_string(sold));
        // Cars that came other than by a coin purchase (none yet: gift boxes and free cars
        // would count here).
        PlayerPrefs::SetString(
            kLedgerOther, std::to_string(units - 1 - BoughtUnits(PlayerPrefs::Store()) + sold));
    };
    if (!w.Start()) _exit(3);
    started = true;
    sold = ReadCount(PlayerPrefs::Store(), kLedgerSold);
    w.Frame();
    ChildPace pace(ready, seed);
    for (;;) {
        pace.Frames(1, 12, [&] { w.Frame(); });
        game::GameData* profile = game::GameData::Instance();
        game::MainPanel& main = w.Main();
        // Coins enough to keep buying, topped up and saved as one change.
        if (profile->coinNum < main.quickCarNeedCoin * 4) {
            profile->coinNum += main.quickCarNeedCoin * 16;
            profile->SaveData();
        }
        ClosePopUps(w);
        const std::vector<int> levels = GridLevels();
        const int pick = pace.Draw(0, 99);
        // Gift boxes that dropped onto the grid are opened.
        const auto& slots = game::SlotPanel::Instance()->slotList;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i]->IsDisplayBox()) {
                w.events().Click(GameWorld::CellPath(static_cast<int>(i)) + "/Box");
                break;
            }
        }
        int pair = -1, pairWith = -1;
        for (size_t i = 0; i < levels.size() && pairWith < 0; ++i) {
            if (levels[i] <= 0 || levels[i] >= game::GameData::kMaxCarLevel) continue;
            pair = static_cast<int>(i);
            pairWith = CellOfLevel(levels[i], pair);
        }
        std::vector<int> cars;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] > 0) cars.push_back(static_cast<int>(i));
        const bool hasEmpty = std::find(levels.begin(), levels.end(), 0) != levels.end();
        if (pick < 40 && hasEmpty) {
            w.Click(kBuy);
        } else if (pick < 75 && pairWith >= 0) {
            w.events().Drag(GameWorld::CellPath(pair), GameWorld::CellPath(pairWith));
        } else if (cars.size() > 1) {
            const int cell =
                cars[std::uniform_int_distribution<size_t>(0, cars.size() - 1)(pace.random())];
            const int level = levels[cell];
            w.events().Drag(GameWorld::CellPath(cell), TrashPath());
            if (GridLevels()[cell] == 0) sold += int64_t{1} << (level - 1);
        }
    }
}

struct KillResult {
    int64_t storedUnits = 0, ledgerUnits = 0, expectedUnits = 0;
    std::string storedCoins, ledgerCoins;
    bool Whole() const {
        return storedUnits == ledgerUnits && storedUnits == expectedUnits &&
               storedCoins == ledgerCoins;
    }
};

// What a restart finds: the stored grid and coins against the child's own account of them.
KillResult Reload(const std::filesystem::path& folder) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    KillResult r;
    if (!store) return r;
    r.storedUnits = Units(text::ParseSlotRecord(store->GetString("planeInfo", "1-0-0-0")));
    r.ledgerUnits = ReadCount(*store, kLedgerUnits);
    r.expectedUnits =
        1 + BoughtUnits(*store) - ReadCount(*store, kLedgerSold) + ReadCount(*store, kLedgerOther);
    r.storedCoins = store->GetString("Zorvan_Coin");
    r.ledgerCoins = store->GetString(kLedgerCoins);
    return r;
}

// Every restart must find one whole frame's state of the grid and the coins.
TEST(GameKill, BuysMergesAndSalesSurviveKillsWithoutDuplication) {
    const int kills = KillCount();
    int duplicated = 0, lost = 0, mismatched = 0;
    KillChildren(
        kills, PlayUntilKilled,
        [](const std::filesystem::path& folder) { SeedProfile(folder, "1000000"); },
        [&](const std::filesystem::path& folder) {
            const KillResult r = Reload(folder);
            EXPECT_TRUE(r.Whole()) << "grid " << r.storedUnits << " cars, ledger " << r.ledgerUnits
                                   << ", bought and sold " << r.expectedUnits << "; coins "
                                   << r.storedCoins << ", ledger " << r.ledgerCoins;
            if (r.storedUnits > r.expectedUnits) ++duplicated;
            if (r.storedUnits < r.expectedUnits) ++lost;
            if (r.storedCoins != r.ledgerCoins) ++mismatched;
        });
    std::printf(
        "GameKill: %d kills, %d with a duplicated car, %d with a lost car, %d coin-ledger "
        "mismatches\n",
        kills, duplicated, lost, mismatched);
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(mismatched, 0);
}

}  // namespace
}  // namespace game_test::kills
