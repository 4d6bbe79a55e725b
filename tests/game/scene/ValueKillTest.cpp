// Value the player owns is neither made nor lost when the game is killed: every change that
// moves value between stored keys reaches the store in one frame, so one commit holds all of
// it or none. Checked directly after each move, and end to end by killing the real game's loop
// at random moments while it buys, merges and sells.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;
using game_test::GameWorld;
namespace text = game::profile_text;

constexpr const char* kBuy = "Bottom/BuyCarBtn";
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

int64_t ReadCount(const KeyValueStore& store, const char* key) {
    return std::stoll(store.GetString(key, "0"));
}

// A player who has accepted the consent and finished the tutorial, with one car and coins.
void SeedProfile(const std::filesystem::path& folder, const std::string& coins) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetInt(std::string(game::profile_keys::kIsGuide), 1);
    store->SetString(std::string(game::profile_keys::kCoin), coins);
    store->SetString(std::string(game::profile_keys::kPlaneInfo), "1-0-0-0");
}

std::vector<int> GridLevels() {
    return game::SlotPanel::Instance()->StoredSlotLevels();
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

// Takes or closes every pop-up over the main screen (the rewards of a level-up or a new car,
// an upgrade offer), as a player would, so that the grid is in reach again.
void ClosePopUps(GameWorld& w) {
    engine::GameObject* panels = w.scene().Find("Canvas/Panel");
    if (!panels) return;
    for (size_t i = 0; i < panels->transform().childCount(); ++i) {
        engine::GameObject& panel = panels->transform().GetChild(i)->gameObject();
        if (!panel.activeSelf() || panel.name() == "MainPanel(Clone)") continue;
        const std::string path = "Canvas/Panel/" + panel.name() + "/Body/";
        // A button that cannot act (a diamond offer without the diamonds) leaves its pop-up
        // up: the next one is tried.
        for (const char* button : {"RewardBtn", "GetBtn", "CloseBtn", "Close"}) {
            if (!w.events().Click(path + button)) continue;
            w.Run(0.3);
            if (!panel.activeSelf()) break;
        }
    }
}

int CellOfLevel(int level, int skip = -1) {
    const auto& slots = game::SlotPanel::Instance()->slotList;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (static_cast<int>(i) != skip && slots[i]->GetItemId() == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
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
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(2);
    std::mt19937 random(seed);
    for (;;) {
        const int frames = std::uniform_int_distribution<int>(1, 12)(random);
        for (int i = 0; i < frames; ++i) {
            w.Frame();
            // About real time, so that kills fall on frames of every kind.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        game::GameData* profile = game::GameData::Instance();
        game::MainPanel& main = w.Main();
        // Coins enough to keep buying, topped up and saved as one change.
        if (profile->coinNum < main.quickCarNeedCoin * 4) {
            profile->coinNum += main.quickCarNeedCoin * 16;
            profile->SaveData();
        }
        ClosePopUps(w);
        const std::vector<int> levels = GridLevels();
        const int pick = std::uniform_int_distribution<int>(0, 99)(random);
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
                cars[std::uniform_int_distribution<size_t>(0, cars.size() - 1)(random)];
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

// The number of kills: ZORVAN_KILLS when set (the long sweep, `./dev kills`), else a sample.
int KillCount() {
    const char* n = std::getenv("ZORVAN_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 24;
}

struct Child {
    pid_t pid = -1;
    int pipe = -1;
    std::filesystem::path folder;
};

Child StartChild(const std::filesystem::path& folder, unsigned seed) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        PlayUntilKilled(folder, fds[1], seed);
    }
    close(fds[1]);
    return {pid, fds[0], folder};
}

// Children play on profiles of their own side by side, each killed at a random moment of its
// play and started again on what it left; every restart must find one whole frame's state.
TEST(GameKill, BuysMergesAndSalesSurviveKillsWithoutDuplication) {
    constexpr int kSideBySide = 6;
    const int kills = KillCount();
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayMicros(0, 900'000);
    std::vector<std::unique_ptr<engine::TempFolder>> folders;
    for (int i = 0; i < kSideBySide; ++i) {
        folders.push_back(std::make_unique<engine::TempFolder>());
        SeedProfile(folders.back()->Path(), "1000000");
    }
    int done = 0, duplicated = 0, lost = 0;
    for (int round = 0; done < kills; ++round) {
        const int batch = std::min(kSideBySide, kills - done);
        std::vector<Child> children;
        for (int i = 0; i < batch; ++i) {
            children.push_back(StartChild(folders[i]->Path(), random()));
            ASSERT_GT(children.back().pid, 0);
        }
        for (Child& c : children) {
            char byte = 0;
            ASSERT_EQ(read(c.pipe, &byte, 1), 1) << "a child did not start";
            close(c.pipe);
        }
        std::vector<int> delays;
        for (int i = 0; i < batch; ++i)
            delays.push_back(delayMicros(random));
        const auto start = std::chrono::steady_clock::now();
        std::vector<int> order(batch);
        for (int i = 0; i < batch; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return delays[a] < delays[b]; });
        for (int i : order) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(delays[i]));
            kill(children[i].pid, SIGKILL);
        }
        for (int i = 0; i < batch; ++i) {
            int status = 0;
            ASSERT_EQ(waitpid(children[i].pid, &status, 0), children[i].pid);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a child ended by itself: " << status;
            const KillResult r = Reload(children[i].folder);
            SCOPED_TRACE("kill " + std::to_string(done + i) + " at " + std::to_string(delays[i]) +
                         " us");
            EXPECT_TRUE(r.Whole()) << "grid " << r.storedUnits << " cars, ledger " << r.ledgerUnits
                                   << ", bought and sold " << r.expectedUnits << "; coins "
                                   << r.storedCoins << ", ledger " << r.ledgerCoins;
            if (r.storedUnits > r.expectedUnits) ++duplicated;
            if (r.storedUnits < r.expectedUnits) ++lost;
        }
        done += batch;
    }
    std::printf("GameKill: %d kills, %d with a duplicated car, %d with a lost car\n", done,
                duplicated, lost);
    EXPECT_EQ(duplicated, 0);
    EXPECT_EQ(lost, 0);
}

}  // namespace
