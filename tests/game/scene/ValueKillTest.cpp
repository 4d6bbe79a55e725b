// Value the player owns is neither made nor lost when the game is killed: every change that
// moves value between stored keys reaches the store in one frame, so one commit holds all of
// it or none. Checked directly after each move, and end to end by killing the real game's loop
// at random moments while it buys, merges and sells.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "engine/java/FakeJavaSdk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/GameManager.h"
#include "game/core/data/CarTableText.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/UtilTools.h"
#include "game/economy/daily/QvQianDao.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/income/OfflineRewardManager.h"
#include "game/economy/income/OfflineRewardOwed.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/shop/BuyCarManager.h"
#include "game/economy/store/PurchaseRestore.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/ResultOwed.h"
#include "game/racing/results/ResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "tests/game/cake/CakeWorld.h"
#include "tests/game/scene/GameWorld.h"
#include "tests/support/FileText.h"
#include "tests/support/SignedInToday.h"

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
// The diamonds of the kill tests' players (SeedPlayerWithDiamonds) before any reward.
const engine::Decimal kSeedDiamonds(100);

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

// SeedProfile with 1,000 coins and kSeedDiamonds diamonds; the store, for the keys of a test.
std::unique_ptr<KeyValueStore> SeedPlayerWithDiamonds(const std::filesystem::path& folder) {
    SeedProfile(folder, "1000");
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    store->SetString(std::string(game::profile_keys::kUserData),
                     "1-0-0-" + kSeedDiamonds.ToString() + "-4");
    return store;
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
// an upgrade offer), as a player would, so that the grid is in reach again; those named in
// `keep` stay up.
void ClosePopUps(GameWorld& w, const std::vector<std::string>& keep = {}) {
    engine::GameObject* panels = w.scene().Find("Canvas/Panel");
    if (!panels) return;
    for (size_t i = 0; i < panels->transform().childCount(); ++i) {
        engine::GameObject& panel = panels->transform().GetChild(i)->gameObject();
        if (!panel.activeSelf() || panel.name() == "MainPanel(Clone)") continue;
        if (std::find(keep.begin(), keep.end(), panel.name()) != keep.end()) continue;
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

// The profile as a kill at this moment would leave it: what the disk holds under `keys`.
std::map<std::string, std::string> OnDisk(const std::filesystem::path& folder,
                                          const std::vector<std::string>& keys) {
    std::map<std::string, std::string> out;
    std::unique_ptr<KeyValueStore> disk = KeyValueStore::Open(folder);
    for (const std::string& key : keys)
        out[key] = disk ? disk->GetString(key, "<none>") : "<no store>";
    return out;
}

// A sign-in writes its day and its diamonds in the frame of the tap and commits nothing before
// that frame's end: a kill in between finds the day still open and the diamonds not paid.
TEST(ValueMoves, ASignInReachesTheDiskWithItsDiamondsAtTheEndOfItsFrame) {
    struct Clock {
        Clock() { engine::DateTime::SetNowOverride(engine::DateTime(2026, 5, 4, 10, 0, 0)); }
        ~Clock() { engine::DateTime::SetNowOverride(std::nullopt); }
    } clock;
    const std::vector<std::string> keys = {"QianDao", "QianDaoTime",
                                           std::string(game::profile_keys::kUserData)};
    for (const auto& [button, diamonds] : {std::pair{"RewardBtn", 20}, {"DoubleBtn", 40}}) {
        SCOPED_TRACE(button);
        GameWorld w;
        SeedProfile(w.profileFolder(), "1000");
        ASSERT_TRUE(w.Start());
        w.Run(1.5);  // the calendar opens by itself
        const auto before = OnDisk(w.profileFolder(), keys);
        ASSERT_TRUE(w.events().Click(std::string("Canvas/Panel/QianDao(Clone)/Body/") + button));
        EXPECT_EQ(game::GameData::Instance()->diamondsNum, engine::Decimal(diamonds));
        EXPECT_EQ(OnDisk(w.profileFolder(), keys), before);
        w.Frame();
        const auto after = OnDisk(w.profileFolder(), keys);
        EXPECT_EQ(after.at("QianDao"), "1,0,0,0,0,0,0");
        EXPECT_EQ(after.at("QianDaoTime"), "2026,5,4");
        EXPECT_EQ(text::ParseUserRecord(after.at(keys[2])).diamonds, engine::Decimal(diamonds));
    }
}

// A playing child's pace: it tells its parent that it plays from now on (kills may fall), then
// draws what it does and how long it waits from its own seed, and runs its frames at about real
// time, so that kills fall on frames of every kind.
class ChildPace {
  public:
    ChildPace(int ready, unsigned seed) : random_(seed) {
        const char byte = 1;
        if (write(ready, &byte, 1) != 1) _exit(2);
    }
    int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    std::mt19937& random() { return random_; }
    // `frame` run a drawn number of times from `lo` to `hi`, each followed by the pause.
    template <class Frame>
    void Frames(int lo, int hi, Frame&& frame) {
        for (int i = Draw(lo, hi); i > 0; --i) {
            frame();
            Pause();
        }
    }
    static void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(300)); }

  private:
    std::mt19937 random_;
};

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

using PlayFn = void (*)(const std::filesystem::path& folder, int ready, unsigned seed);

Child StartChild(const std::filesystem::path& folder, unsigned seed, PlayFn play) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        play(folder, fds[1], seed);
        _exit(4);
    }
    close(fds[1]);
    return {pid, fds[0], folder};
}

// Children play on profiles of their own side by side, each killed at a random moment of its
// play and started again on what it left; `check` judges what each kill left.
void KillChildren(int kills, PlayFn play,
                  const std::function<void(const std::filesystem::path&)>& seed,
                  const std::function<void(const std::filesystem::path&)>& check) {
    constexpr int kSideBySide = 6;
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayMicros(0, 900'000);
    std::vector<std::unique_ptr<engine::TempFolder>> folders;
    for (int i = 0; i < kSideBySide; ++i) {
        folders.push_back(std::make_unique<engine::TempFolder>());
        seed(folders.back()->Path());
    }
    for (int done = 0; done < kills;) {
        const int batch = std::min(kSideBySide, kills - done);
        std::vector<Child> children;
        for (int i = 0; i < batch; ++i) {
            children.push_back(StartChild(folders[i]->Path(), random(), play));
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
            // Only the kill counts: a child that crashed or aborted (a sanitizer's report, say)
            // did not play until the kill, and its profile says nothing of what a kill leaves.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "a child ended other than by the SIGKILL: status " << status;
            SCOPED_TRACE("kill " + std::to_string(done + i) + " at " + std::to_string(delays[i]) +
                         " us");
            check(children[i].folder);
        }
        done += batch;
    }
}

// A child that crashes after its start, core dump off.
[[noreturn]] void CrashAfterStart(const std::filesystem::path&, int ready, unsigned) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    ChildPace started(ready, 0);
    abort();
}

TEST(GameKill, AChildThatCrashesIsNoKill) {
    EXPECT_FATAL_FAILURE(KillChildren(
                             1, CrashAfterStart, [](const std::filesystem::path&) {},
                             [](const std::filesystem::path&) {}),
                         "SIGKILL");
}

// What a restart finds against the child's own account of what the player held, was owed or
// was shown as theirs: value lost or made, where the kill fell and what differs.
struct KillOutcome {
    bool lost = false, duplicated = false;
    std::string where, detail;

    // A difference that loses value, else one that duplicates it.
    void Differs(bool losing, const std::string& what) {
        (losing ? lost : duplicated) = true;
        detail += what + "; ";
    }
    // Less held than the account is lost, more is duplicated.
    template <typename T>
    void Compare(const T& held, const T& account, const std::string& what) {
        if (held < account || account < held) Differs(held < account, what);
    }
    // The coins are summed in doubles on both sides: a hair of rounding is no difference.
    void CompareCoins(double held, double account) {
        if (std::abs(held - account) <= std::max(1.0, account) * 1e-12) return;
        Compare(held, account,
                "coins " + text::FormatCoin(held) + " for " + text::FormatCoin(account));
    }
};

// KillChildren with `check` judging each restart: no kill loses or duplicates anything. A line
// tallies the kills `on` what, by where they fell.
void ExpectKillsLoseAndDuplicateNothing(
    const char* on, PlayFn play, const std::function<void(const std::filesystem::path&)>& seed,
    const std::function<KillOutcome(const std::filesystem::path&)>& check) {
    const int kills = KillCount();
    int lost = 0, duplicated = 0;
    std::map<std::string, int> fell;
    KillChildren(kills, play, seed, [&](const std::filesystem::path& folder) {
        const KillOutcome o = check(folder);
        EXPECT_FALSE(o.lost || o.duplicated) << "on " << o.where << ": " << o.detail;
        lost += o.lost;
        duplicated += o.duplicated;
        ++fell[o.where];
    });
    std::string where;
    for (const auto& [at, count] : fell)
        where += (where.empty() ? "" : "; ") + at + " " + std::to_string(count);
    std::printf("GameKill: %d kills %s (%s), %d lost, %d duplicated\n", kills, on, where.c_str(),
                lost, duplicated);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(duplicated, 0);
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

// The results' playing child: from the main screen it wins level races and races against AI
// cars, runs endless runs to their end, and has the offline income offered, each result or
// offer taken after a random number of frames, until it is killed. At the end of every frame
// it writes, beside the game's keys, what the player holds or is owed as it sees it.
namespace results_kill {

constexpr const char* kDiamonds = "KillTest.diamonds";
constexpr const char* kCoins = "KillTest.coins";
constexpr const char* kTickets = "KillTest.tickets";
constexpr const char* kLevel = "KillTest.level";
// The diamonds the results have offered in this life of the child, counted by the child itself.
constexpr const char* kEarned = "KillTest.earned";
// The diamonds held and owed as the last restart found them, written by the parent's check, so
// that each kill is judged on its own life.
constexpr const char* kBase = "KillTest.base";
// What was on the screen: "main", "level", "ai", "endless", "run" or "offline".
constexpr const char* kScreen = "KillTest.screen";

template <class Panel>
Panel& Get(game::PanelType type) {
    return *game::UIManager::Instance().GetPanel<Panel>(type);
}

game::OfflineRewardPanel* Offer() {
    game::UIManager& panels = game::UIManager::Instance();
    if (!panels.IsGetPanel(game::PanelType::OfflineRewardPanel)) return nullptr;
    return &Get<game::OfflineRewardPanel>(game::PanelType::OfflineRewardPanel);
}

// Up and not yet taken.
bool OfferOpen() {
    game::OfflineRewardPanel* offer = Offer();
    return offer && offer->gameObject().activeSelf() && !offer->Closing();
}

// What the player is shown as theirs and not yet paid.
struct Pending {
    engine::Decimal diamonds;
    double coins = 0;
    const char* screen = "main";
};

// `reoffer`: coins of an offer an earlier life left owed, which this life's start shows again
// only after its delay: the player's until then, though not yet on screen.
Pending OnScreen(bool runUnderWay, double reoffer) {
    using game::PanelType;
    Pending p;
    auto& level = Get<game::ResultPanel>(PanelType::ResultPanel);
    auto& ai = Get<game::MultiResultPanel>(PanelType::MultiResultPanel);
    auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
    if (level.shown() == game::ResultPanel::Shown::Win) {
        p.diamonds = engine::Decimal(level.rewardDiamondNum);
        p.screen = "level";
    } else if (ai.shown() == game::MultiResultPanel::Shown::Win) {
        p.diamonds = engine::Decimal(ai.rewardDiamondNum);
        p.screen = "ai";
    } else if (endless.rewardOpen()) {
        p.diamonds = endless.rewardDiamondNum;
        p.coins = endless.rewardCoinNum.ToDouble();
        p.screen = "endless";
    } else if (runUnderWay) {
        p.screen = "run";
    }
    if (OfferOpen()) {
        p.coins += Get<game::OfflineRewardPanel>(PanelType::OfflineRewardPanel).reward;
        p.screen = "offline";
    } else {
        p.coins += reoffer;
    }
    return p;
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    using game::PanelType;
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    bool started = false;
    bool runUnderWay = false;
    bool endlessCounted = false;
    int64_t earned = 0;
    double reoffer = 0;
    w.beforeCommit = [&] {
        if (!started) return;
        game::GameData* profile = game::GameData::Instance();
        // An endless result counts once, in the frame it shows (the car may end the run itself).
        auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
        if (endless.rewardOpen() && !endlessCounted) {
            earned += endless.rewardDiamondNum.ToInt64();
            runUnderWay = false;
        }
        endlessCounted = endless.rewardOpen();
        // Once an offer shows, the owed one is in its amount.
        if (OfferOpen()) reoffer = 0;
        const Pending p = OnScreen(runUnderWay, reoffer);
        PlayerPrefs::SetString(kDiamonds, (profile->diamondsNum + p.diamonds).ToString());
        PlayerPrefs::SetString(kCoins, text::FormatCoin(profile->coinNum + p.coins));
        PlayerPrefs::SetInt(kTickets, profile->challengTimes + (runUnderWay ? 1 : 0));
        PlayerPrefs::SetInt(kLevel, profile->currentLevelID);
        PlayerPrefs::SetString(kEarned, std::to_string(earned));
        PlayerPrefs::SetString(kScreen, p.screen);
    };
    if (!w.Start()) _exit(3);
    // What the start's offline check will offer again, as it stands before the check runs.
    reoffer = text::ParseCoin(PlayerPrefs::GetString(game::offline_owed::kKey, "")).value_or(0);
    started = true;
    w.Frame();
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    game::GameData* profile = game::GameData::Instance();
    game::GameController* hub = game::GameController::Instance();
    for (;;) {
        pace.Frames(1, 12, [&] { w.Frame(); });
        auto& level = Get<game::ResultPanel>(PanelType::ResultPanel);
        auto& ai = Get<game::MultiResultPanel>(PanelType::MultiResultPanel);
        auto& endless = Get<game::ClgResultPanel>(PanelType::ClgResultPanel);
        const bool onResult = level.shown() != game::ResultPanel::Shown::None ||
                              ai.shown() != game::MultiResultPanel::Shown::None ||
                              endless.rewardOpen();
        // A result or an offer on screen is taken one time in three.
        if (onResult || OfferOpen()) {
            if (draw(0, 2) != 0) continue;
            if (OfferOpen()) {
                Get<game::OfflineRewardPanel>(PanelType::OfflineRewardPanel).RewardBtnClick();
            } else if (level.shown() == game::ResultPanel::Shown::Win) {
                level.RewardBtnClick();
            } else if (level.shown() == game::ResultPanel::Shown::Fail) {
                level.MainBtnClick();
            } else if (ai.shown() == game::MultiResultPanel::Shown::Win) {
                ai.RewardBtnClick();
            } else if (ai.shown() == game::MultiResultPanel::Shown::Fail) {
                ai.MainBtnClick();
            } else {
                endless.RewardBtnClick();
            }
            continue;
        }
        if (runUnderWay) {
            // The run ends with what it picked up, a few steps after it started.
            if (draw(0, 3) != 0) continue;
            auto* streamer = game::EndLessMapCreater::Instance();
            streamer->getDiamond = engine::Decimal(draw(0, 5));
            streamer->getCoin = engine::Decimal(draw(0, 1000));
            // Over the road that such pickups take.
            Get<game::GamePanel>(PanelType::GamePanel).roadLength = 3000;
            runUnderWay = false;
            hub->ChallengeGameOver();
            continue;
        }
        // Tickets for the runs, bought and stored as one change.
        if (profile->challengTimes < 1) {
            profile->challengTimes = game::GameData::kDailyChallengTimes;
            profile->SaveData();
        }
        switch (draw(0, 3)) {
            case 0:
                w.Main().StartGame();
                w.Frame();
                hub->GameSuccess();
                earned += level.rewardDiamondNum;
                break;
            case 1:
                w.Main().MultiplayerGameStart();
                w.Frame();
                hub->MultiplayerSuccess(draw(1, 4));
                earned += ai.rewardDiamondNum;
                break;
            case 2: {
                const int before = profile->challengTimes;
                w.Main().InfiniteStartGame();
                runUnderWay = profile->challengTimes == before - 1;
                break;
            }
            default: {
                // A new offer once the last one has closed for good.
                if (Offer() && Offer()->gameObject().activeSelf()) break;
                // Two hours away, as the start's check finds it.
                const int64_t away = engine::DateTime::Now().Ticks() -
                                     int64_t{2} * 3600 * game::GameData::kTicksPerSecond;
                profile->lastTime = text::FormatTicks(away);
                game::OfflineRewardManager::Instance()->CheckOffLine();
                break;
            }
        }
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    KillOutcome o;
    if (!store) {
        o.lost = true;
        o.detail = "no store";
        return o;
    }
    o.where = store->GetString(kScreen, "before the first frame");
    const game::result_owed::Owed owed =
        game::result_owed::Parse(store->GetString(game::result_owed::kKey, ""))
            .value_or(game::result_owed::Owed{});
    const double offered =
        text::ParseCoin(store->GetString(game::offline_owed::kKey, "")).value_or(0);
    const engine::Decimal diamonds =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4")).diamonds +
        owed.diamonds;
    const double coins = text::ParseCoin(store->GetString("Zorvan_Coin", "0")).value_or(-1) +
                         owed.coins.ToDouble() + offered;
    const int tickets = store->GetInt("ChallengTimes", 3) + (owed.ticket ? 1 : 0);
    const int level = store->GetInt("levelId", 1);

    const engine::Decimal ledgerDiamonds =
        engine::Decimal::Parse(store->GetString(kDiamonds, "0")).value_or(engine::Decimal());
    const engine::Decimal base =
        engine::Decimal::Parse(store->GetString(kBase, "")).value_or(kSeedDiamonds);
    const engine::Decimal expected = base + engine::Decimal(ReadCount(*store, kEarned));
    const double ledgerCoins = text::ParseCoin(store->GetString(kCoins, "0")).value_or(-1);
    const int ledgerTickets = store->GetInt(kTickets, tickets);
    const int ledgerLevel = store->GetInt(kLevel, level);
    // The next life is judged from what this restart finds.
    store->SetString(kBase, diamonds.ToString());
    store->SetString(kEarned, "0");
    if (!store->HasKey(kDiamonds)) return o;  // killed before the child's first frame

    o.Compare(
        diamonds, ledgerDiamonds,
        "diamonds " + diamonds.ToString() + " for " + ledgerDiamonds.ToString() + " held and owed");
    o.Compare(diamonds, expected,
              "diamonds " + diamonds.ToString() + " for " + expected.ToString() + " earned");
    o.CompareCoins(coins, ledgerCoins);
    o.Compare(tickets, ledgerTickets,
              "tickets " + std::to_string(tickets) + " for " + std::to_string(ledgerTickets));
    if (level != ledgerLevel)
        o.Differs(true, "level " + std::to_string(level) + " for " + std::to_string(ledgerLevel));
    return o;
}

}  // namespace results_kill

// The result screens (level race, AI race, endless run) and the offline offer, killed at random
// moments: every restart finds each diamond, coin, ticket and level race the player was shown
// as theirs either held or owed, once.
TEST(GameKill, ResultScreensAndOfflineOffersSurviveKillsWithoutLossOrDuplication) {
    ExpectKillsLoseAndDuplicateNothing(
        "on results and offers", results_kill::Play,
        [](const std::filesystem::path& folder) {
            SeedPlayerWithDiamonds(folder)->SetInt(std::string(game::profile_keys::kLevelId), 30);
        },
        results_kill::Check);
}

// The level-up and new-car pop-ups' playing child: from the main screen it buys and merges, and
// readies merges that raise the level (the experience set one short of the next level) or make
// a new highest car (a pair of cars at a highest level set lower), and takes each pop-up after a
// random number of frames, as it is or doubled by the ad, or turns an ad offer down. At the end
// of every frame it writes, beside the game's keys, what the player holds or is shown as theirs.
namespace popup_kill {

constexpr const char* kDiamonds = "KillTest.diamonds";
constexpr const char* kCoins = "KillTest.coins";
constexpr const char* kLevel = "KillTest.level";
// The car of the new-car pop-up up and not taken, or of a merge's new highest car on its way
// to the cell (its pop-up opens with it); 0 for none.
constexpr const char* kNewCar = "KillTest.newCar";
// What was on the screen: "main", "level-up", "new car", "both" or "merge".
constexpr const char* kScreen = "KillTest.screen";
constexpr std::string_view kLevelUpKey = "PendingLevelUpReward";
constexpr std::string_view kNewCarKey = "PendingNewCar";
// Lives go on from the level the last one reached; near the last level a life starts lower
// again (with the grid's twelve slots), so that every life has level-ups to make.
constexpr int kHighLevel = 27;
constexpr int kLowerLevel = 17;

game::LevelUpPanel& LevelUp() {
    return *game::UIManager::Instance().GetPanel<game::LevelUpPanel>(game::PanelType::LevelUpPanel);
}
game::NewCarPanel& NewCar() {
    return *game::UIManager::Instance().GetPanel<game::NewCarPanel>(game::PanelType::NewCarPanel);
}
bool LevelUpUp() {
    return LevelUp().gameObject().activeSelf() && LevelUp().Pending();
}
// The new-car pop-up's car while it is up and not taken, else 0.
int NewCarUp() {
    game::NewCarPanel& pop = NewCar();
    if (!pop.gameObject().activeSelf() || pop.Closing()) return 0;
    const std::string name = pop.CarNameTxt->text();  // "Lv.7"
    return std::atoi(name.c_str() + std::min<size_t>(3, name.size()));
}
// The free diamonds a new car's pop-up pays (from level 7 an ad offer: nothing free).
int FreeDiamonds(int carLevel) {
    if (carLevel < 1 || carLevel >= game::NewCarPanel::kAdOfferLevel) return 0;
    return game::SlotManager::Instance()->GetCarItemById(carLevel).newcar_diamond;
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    GameWorld w(folder);
    bool started = false;
    int onItsWay = 0;  // a merge's new highest car before its cell shows it
    w.beforeCommit = [&] {
        if (!started) return;
        game::GameData* profile = game::GameData::Instance();
        const int shownCar = NewCarUp();
        if (shownCar > 0) onItsWay = 0;
        const int car = shownCar > 0 ? shownCar : onItsWay;
        const bool levelUp = LevelUpUp();
        const engine::Decimal diamonds = profile->diamondsNum +
                                         (levelUp ? LevelUp().diamondNum : engine::Decimal()) +
                                         engine::Decimal(FreeDiamonds(car));
        const double coins = profile->coinNum + (levelUp ? LevelUp().coinNum.ToDouble() : 0);
        PlayerPrefs::SetString(kDiamonds, diamonds.ToString());
        PlayerPrefs::SetString(kCoins, text::FormatCoin(coins));
        PlayerPrefs::SetInt(kLevel, profile->currentUserLevel);
        PlayerPrefs::SetInt(kNewCar, car);
        PlayerPrefs::SetString(kScreen, levelUp && shownCar ? "both"
                                        : levelUp           ? "level-up"
                                        : shownCar          ? "new car"
                                        : onItsWay          ? "merge"
                                                            : "main");
    };
    if (!w.Start()) _exit(3);
    started = true;
    LevelUp();  // loaded first, as a merge loads them: the new car's pop-up lies over it
    NewCar();
    w.Frame();
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    game::GameData* profile = game::GameData::Instance();
    game::SlotPanel* grid = game::SlotPanel::Instance();
    for (;;) {
        pace.Frames(1, 12, [&] { w.Frame(); });
        ClosePopUps(w, {"LevelUpPanel(Clone)", "NewCarPanel(Clone)"});
        // A pop-up up is taken one time in three, the new car's (in front) first.
        if (const int car = NewCarUp(); car > 0) {
            if (draw(0, 2) != 0) continue;
            if (car >= game::NewCarPanel::kAdOfferLevel && draw(0, 1) == 0) {
                NewCar().FreeBtnClick();  // the desktop's ad pays at once
            } else {
                NewCar().RewardBtnClick();
            }
            continue;
        }
        if (LevelUpUp()) {
            if (draw(0, 2) != 0) continue;
            if (draw(0, 1) == 0) {
                LevelUp().DoubleBtnClick();
            } else {
                LevelUp().RewardBtnClick();
            }
            continue;
        }
        if (onItsWay > 0) continue;
        // The next merge readied: coins, experience one short of a level-up, and two times in
        // three a pair at a highest level set lower, stored as one change.
        game::MainPanel& main = w.Main();
        if (profile->coinNum < main.quickCarNeedCoin * 4)
            profile->coinNum += main.quickCarNeedCoin * 16;
        if (profile->currentUserLevel < game::GameData::kMaxUserLevel && profile->currentUserData)
            profile->currentUserHadExp = profile->currentUserData->levelup_exp - 1;
        int pair = -1, pairWith = -1;
        if (draw(0, 2) != 0) {
            const int level = draw(1, 11);
            profile->maxCarLevel = level;
            const game::CarItem& row = game::SlotManager::Instance()->GetCarItemById(level);
            for (int cell : {0, 1}) {
                grid->slotList[static_cast<size_t>(cell)]->DestroyCarItemUI();
                grid->slotList[static_cast<size_t>(cell)]->CreateCarItem(row);
            }
            pair = 0;
            pairWith = 1;
        }
        profile->SaveData();
        const std::vector<int> levels = GridLevels();
        for (size_t i = 0; i < levels.size() && pairWith < 0; ++i) {
            if (levels[i] <= 0 || levels[i] >= game::GameData::kMaxCarLevel) continue;
            pair = static_cast<int>(i);
            pairWith = CellOfLevel(levels[i], pair);
        }
        const bool hasEmpty = std::find(levels.begin(), levels.end(), 0) != levels.end();
        if (pairWith < 0 || (hasEmpty && draw(0, 3) == 0)) {
            if (hasEmpty) w.Click(kBuy);
            continue;
        }
        const int merged = levels[static_cast<size_t>(pair)] + 1;
        const int highest = profile->maxCarLevel;
        w.events().Drag(GameWorld::CellPath(pair), GameWorld::CellPath(pairWith));
        if (merged > highest && profile->maxCarLevel == merged) onItsWay = merged;
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    static const std::vector<game::CarItem> cars = *game::ParseCarTable(
        zorvan_test::ReadFile(std::filesystem::path(engine::SourceDataDir()) / "CheDataAsset.txt"),
        "CheDataAsset.txt");
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    KillOutcome o;
    if (!store) {
        o.lost = true;
        o.detail = "no store";
        return o;
    }
    o.where = store->GetString(kScreen, "before the first frame");
    if (!store->HasKey(kDiamonds)) return o;  // killed before the child's first frame
    // "coins,diamonds,slots"
    const std::string levelUpText = store->GetString(std::string(kLevelUpKey), "");
    const std::vector<std::string_view> fields = game::UtilTools::Split(levelUpText, ',');
    auto field = [&](size_t i) {
        return i < fields.size() ? engine::Decimal::Parse(fields[i]).value_or(engine::Decimal())
                                 : engine::Decimal();
    };
    struct {
        engine::Decimal coins, diamonds;
    } levelUp{field(0), field(1)};
    const int car = std::atoi(store->GetString(std::string(kNewCarKey), "0").c_str());
    const int carDiamonds = car >= 1 && car < game::NewCarPanel::kAdOfferLevel
                                ? cars[static_cast<size_t>(car - 1)].newcar_diamond
                                : 0;
    game::profile_text::UserRecord user =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4"));
    const engine::Decimal diamonds =
        user.diamonds + levelUp.diamonds + engine::Decimal(carDiamonds);
    const double coins = text::ParseCoin(store->GetString("Zorvan_Coin", "0")).value_or(-1) +
                         levelUp.coins.ToDouble();
    const engine::Decimal ledgerDiamonds =
        engine::Decimal::Parse(store->GetString(kDiamonds, "0")).value_or(engine::Decimal());
    const double ledgerCoins = text::ParseCoin(store->GetString(kCoins, "0")).value_or(-1);
    const int ledgerLevel = store->GetInt(kLevel, user.level);
    const int ledgerCar = store->GetInt(kNewCar, car);

    o.Compare(diamonds, ledgerDiamonds,
              "diamonds " + diamonds.ToString() + " held and owed for " +
                  ledgerDiamonds.ToString() + " shown");
    o.CompareCoins(coins, ledgerCoins);
    o.Compare(user.level, ledgerLevel,
              "level " + std::to_string(user.level) + " for " + std::to_string(ledgerLevel));
    if (car != ledgerCar) {
        o.Differs(car == 0, "new car " + std::to_string(car) + " owed for " +
                                std::to_string(ledgerCar) + " shown");
    }
    // The next life from a lower level when this one came near the last and owes none.
    if (user.level >= kHighLevel && levelUpText.empty()) {
        user.level = kLowerLevel;
        user.exp = 0;
        store->SetString("Zorvan_UserData", text::FormatUserRecord(user));
    }
    return o;
}

}  // namespace popup_kill

// The level-up and new-car pop-ups, killed at random moments while they are up, on their way or
// being taken: every restart finds each diamond and coin they showed and the level either held
// or owed once, and the car whose pop-up showed owed until it was taken.
TEST(GameKill, LevelUpAndNewCarPopUpsSurviveKillsWithoutLossOrDuplication) {
    ExpectKillsLoseAndDuplicateNothing(
        "on level-up and new-car pop-ups", popup_kill::Play,
        [](const std::filesystem::path& folder) {
            auto store = SeedPlayerWithDiamonds(folder);
            store->SetString(std::string(game::profile_keys::kPlaneInfo), "1-1-0-0");
            zorvan_test::SignedInToday(*store);
        },
        popup_kill::Check);
}

// The cake-icing game's playing child: it ends level after level with a random match and, on
// the result, goes on, replays, skips or takes the three-star or the all-stars video, each after
// a random number of frames. At the end of every frame it writes, beside the game's keys, the
// stars it has been shown as banked or won and the level it has been shown as next.
namespace cake_kill {

constexpr const char* kStars = "KillTest.stars";
constexpr const char* kLevel = "KillTest.level";
// "level", "won" (2 or 3 stars) or "lost" (0 or 1 star: a replay unless skipped).
constexpr const char* kScreen = "KillTest.screen";

game::cake::GameManager& Manager() {
    return *game::cake::GameManager::Instance();
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    // The ad layer's lines of every interstitial say nothing here.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    if (!store) _exit(3);
    int stars = store->GetInt("Stars", 0);
    int level = store->GetInt("Level", 1);
    std::string screen = "level";
    game::cake::CakeWorld world([] {}, std::move(store));
    world.beforeCommit = [&] {
        PlayerPrefs::SetInt(kStars, stars);
        PlayerPrefs::SetInt(kLevel, level);
        PlayerPrefs::SetString(kScreen, screen);
    };
    world.Frames(1);
    ChildPace pace(ready, seed);
    auto draw = [&](int lo, int hi) { return pace.Draw(lo, hi); };
    auto frames = [&](int lo, int hi) { pace.Frames(lo, hi, [&] { world.Frames(1); }); };
    // Matches of 0 to 3 stars.
    constexpr float kMatches[] = {0.1f, 0.3f, 0.6f, 0.95f};
    for (;;) {
        frames(1, 30);
        const int shown = draw(0, 3);
        Manager().GameOver(kMatches[shown]);
        if (shown >= 2) {
            stars += shown;
            level += 1;
            screen = "won";
        } else {
            screen = "lost";
        }
        // The result's buttons come with the result, after its delay.
        frames(static_cast<int>(game::cake::GameManager::kResultDelay * 60) + 2, 220);
        game::cake::GameManager& manager = Manager();
        const int before = manager.stars;
        if (shown == 2 && draw(0, 1) == 0) {
            manager.GetAllStars();  // the desktop's video pays at once
            stars += manager.stars - before;
            frames(0, 60);
        } else if (shown < 2 && draw(0, 2) == 0) {
            manager.SkipGame();
            if (!manager.isSkip) {
                stars += shown;
                level += 1;
                screen = "level";
                continue;  // the skip loads the next level itself
            }
        } else if (shown < 2 && draw(0, 1) == 0) {
            manager.GetThreeStar(true);
            if (!manager.isSkip) {
                stars += 3;
                level += 1;
                screen = "won";
            }
            frames(0, 60);
        }
        Manager().Reload();
        screen = "level";
    }
}

KillOutcome Check(const std::filesystem::path& folder) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    KillOutcome o;
    if (!store) {
        o.lost = true;
        o.detail = "no store";
        return o;
    }
    o.where = store->GetString(kScreen, "before the first frame");
    if (!store->HasKey(kStars)) return o;
    const int stars = store->GetInt("Stars", 0), level = store->GetInt("Level", 1);
    const int ledgerStars = store->GetInt(kStars, 0), ledgerLevel = store->GetInt(kLevel, 1);
    o.Compare(stars, ledgerStars,
              "stars " + std::to_string(stars) + " for " + std::to_string(ledgerStars));
    o.Compare(level, ledgerLevel,
              "level " + std::to_string(level) + " for " + std::to_string(ledgerLevel));
    return o;
}

}  // namespace cake_kill

// The cake-icing game killed at random moments of its levels and results: every restart finds
// the stars each result showed banked once, with the level it moved on to.
TEST(GameKill, CakeResultsSurviveKillsWithTheirStarsAndLevel) {
    ExpectKillsLoseAndDuplicateNothing(
        "on cake levels and results", cake_kill::Play, [](const std::filesystem::path&) {},
        cake_kill::Check);
}

// The flows that end in a flush of the store or in the end of the process, each killed at a
// chosen moment of its own frame: right after the tap (the middle of the frame), at the end of
// the frame just before its commit, just after the frame, or at a random moment. The child
// keeps the flow and the moment in a file of the profile's folder; each life is a calendar day
// later than the one before, so that every life may sign in.
namespace frame_kill {

enum Flow { kSignIn, kAdSignIn, kRestore, kBackKey, kFlows };
enum Aim { kAfterTheTap, kBeforeTheCommit, kAfterTheFrame, kAnywhere, kAims };
const char* const kFlowNames[] = {"sign-in", "ad sign-in", "restored order", "back key"};
const char* const kAimNames[] = {"after the tap", "before the commit", "after the frame",
                                 "anywhere"};

// Written by the parent's check for the next life: its number, the aim's offset of this folder,
// the diamonds and the day flags the life starts from.
constexpr const char* kLife = "KillTest.life";
constexpr const char* kAimOffset = "KillTest.aimOffset";
constexpr const char* kBaseDiamonds = "KillTest.baseDiamonds";
constexpr const char* kBaseFlags = "KillTest.baseFlags";
// Files of the child beside the store: its flow and aim, the payment service told to forget
// the restored order, and the coins and diamonds held at the quit.
constexpr const char* kLifeFile = "life.txt";
constexpr const char* kConsumedFile = "consumed.txt";
constexpr const char* kQuitFile = "quit.txt";
constexpr const char* kPack = "钻石30";
constexpr int kPackDiamonds = 30;
const engine::DateTime kFirstDay{2026, 7, 1, 12, 0, 0};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

std::string Order(int life) {
    return "R" + std::to_string(life);
}

std::string DateOf(int life) {
    const engine::DateTime day = kFirstDay.AddDays(life);
    return text::FormatDate({day.Year(), day.Month(), day.Day()});
}

// The payment service's answer to the last query: one unfinished order of a diamond pack.
void AnswerQuery(engine::FakeJavaSdk& sdk, engine::Scene& scene, int life) {
    const auto queries = sdk.CallsTo("rux.IAP.ExApi", "QueryAll");
    if (queries.empty()) return;
    const std::string cbi =
        game::platform::ParseJson(queries.back().json()).at("cbi").get<std::string>();
    game::platform::Json order = {{"product", {{"name", kPack}, {"price", 6}}},
                                  {"order", {{"id", Order(life)}, {"date", "0"}}}};
    engine::FakeJavaSdk::Send(
        std::string(game::Rux::CallbackManager::kObjectName),
        std::string(game::Rux::CallbackManager::kMethod),
        cbi + "|Complete|" + game::platform::WriteJson(game::platform::Json::array({order})));
    engine::JavaBridge::Pump(scene);
}

[[noreturn]] void Play(const std::filesystem::path& folder, int ready, unsigned seed) {
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "child: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    int life = 0, offset = 0;
    if (auto store = KeyValueStore::Open(folder)) {
        life = store->GetInt(kLife, 0);
        offset = store->GetInt(kAimOffset, 0);
    }
    const int flow = life % kFlows;
    const int aim = (life / kFlows + offset) % kAims;
    WriteFile(folder / kLifeFile,
              std::to_string(flow) + " " + std::to_string(aim) + " " + std::to_string(life));
    engine::DateTime::SetNowOverride(kFirstDay.AddDays(life));
    std::unique_ptr<engine::FakeJavaSdk> sdk;
    if (flow == kRestore) {
        sdk = std::make_unique<engine::FakeJavaSdk>(std::vector<std::string>{
            "rux.ADS.ExApi", "rux.GSA.ExApi", "rux.IAP.ExApi", "rux.APP.ExApi", "rux.CFG.ExApi",
            "rux.CFG.Api", "rux.sdk.reyun.Api", "rux.tools.hostkit.AppHelper",
            "rux.sdk.zazirudar.launch"});
        sdk->SetStaticField("rux.CFG.Api", "shield", "false");
        sdk->Returns("rux.ADS.ExApi", "ADTags", "[]");
        // Once asked, the service forgets the order at once.
        sdk->On("rux.IAP.ExApi", "Consume", [folder](const engine::FakeJavaSdk::Call&) {
            WriteFile(folder / kConsumedFile, "1");
            return std::optional<std::string>();
        });
    }
    game::GameSceneOptions options;
    // As on the phone, the quit ends the process at once.
    options.quit = [folder] {
        game::GameData* profile = game::GameData::Instance();
        WriteFile(folder / kQuitFile,
                  text::FormatCoin(profile->coinNum) + " " + profile->diamondsNum.ToString());
        raise(SIGKILL);
    };
    GameWorld w(folder);
    bool tapped = false;
    w.beforeCommit = [&] {
        if (tapped && aim == kBeforeTheCommit) raise(SIGKILL);
    };
    if (!w.Start(options)) _exit(3);
    w.Run(1.2);  // the sign-in calendar is open
    ChildPace pace(ready, seed);
    pace.Frames(0, 600, [&] { w.Frame(); });
    auto* calendar =
        dynamic_cast<game::QvQianDao*>(game::QvAdManager::Instance()->qiandaoScript.get());
    switch (flow) {
        case kSignIn:
            calendar->QianDaoSingleBtnClick();
            break;
        case kAdSignIn:
            calendar->QianDaoDoubleBtnClick();  // the desktop's ad pays at once
            break;
        case kRestore:
            game::restore::QueryUnfinished();
            AnswerQuery(*sdk, w.scene(), life);
            break;
        default:
            game::AdManager::BackKeyQuit();
            break;
    }
    tapped = true;
    if (aim == kAfterTheTap) raise(SIGKILL);
    w.Frame();
    if (aim == kAfterTheFrame) raise(SIGKILL);
    for (;;) {
        w.Frame();
        ChildPace::Pause();
    }
}

// The day a sign-in of this life flagged, from the flags the life started with: -1 for none.
int SignedDay(const std::string& baseText, const std::string& storedText) {
    std::array<int, game::sign_in::kDays> base = game::sign_in::ParseFlags(baseText);
    const std::array<int, game::sign_in::kDays> stored = game::sign_in::ParseFlags(storedText);
    // A full cycle starts again with the next sign-in.
    if (std::count(base.begin(), base.end(), 1) == game::sign_in::kDays) base = {};
    for (int i = 0; i < game::sign_in::kDays; ++i)
        if (stored[static_cast<size_t>(i)] != base[static_cast<size_t>(i)]) return i;
    return -1;
}

KillOutcome Check(const std::filesystem::path& folder) {
    KillOutcome o;
    int flow = -1, aim = -1, life = 0;
    std::sscanf(zorvan_test::ReadFile(folder / kLifeFile).c_str(), "%d %d %d", &flow, &aim, &life);
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    if (!store || flow < 0) {
        o.lost = !store;
        o.where = "before the start";
        return o;
    }
    o.where = std::string(kFlowNames[flow]) + ", " + kAimNames[aim];
    const engine::Decimal base =
        engine::Decimal::Parse(store->GetString(kBaseDiamonds, "")).value_or(kSeedDiamonds);
    const engine::Decimal diamonds =
        text::ParseUserRecord(store->GetString("Zorvan_UserData", "1-0-0-0-4")).diamonds;
    const int64_t paid = (diamonds - base).ToInt64();
    auto expect = [&](bool ok, bool lost, const std::string& detail) {
        if (ok) return;
        (lost ? o.lost : o.duplicated) = true;
        o.detail = detail + "; " + std::to_string(paid) + " diamonds paid";
    };
    if (flow == kSignIn || flow == kAdSignIn) {
        const std::string flags = store->GetString("QianDao", "0,0,0,0,0,0,0");
        const bool signedToday = store->GetString("QianDaoTime", "-") == DateOf(life);
        const int day = SignedDay(store->GetString(kBaseFlags, "0,0,0,0,0,0,0"), flags);
        const int64_t owed = signedToday ? game::sign_in::DayReward(day, flow == kAdSignIn) : 0;
        expect(paid >= owed, true, signedToday ? "the day signed" : "no day signed");
        expect(paid <= owed, false, signedToday ? "the day signed" : "no day signed");
        store->SetString(kBaseFlags, flags);
    } else if (flow == kRestore) {
        const bool consumed = std::filesystem::exists(folder / kConsumedFile);
        const std::string remembered = store->GetString(game::restore::kRestoredOrdersKey, "");
        const bool known = remembered.find("\"" + Order(life) + "\"") != std::string::npos;
        const bool granted = paid == kPackDiamonds;
        // Consumed, the order is forgotten by the service: it must have been granted.
        expect(!consumed || granted, true, "consumed");
        // Not consumed, it comes again at the next start: a remembered id is consumed there
        // without a grant, any other order granted.
        expect(consumed || granted == known, known, known ? "remembered" : "not remembered");
        expect(paid == 0 || granted, paid < 0, "one pack");
    } else {
        const std::string quit = zorvan_test::ReadFile(folder / kQuitFile);
        if (!quit.empty()) {
            const std::string coins = quit.substr(0, quit.find(' '));
            const std::string stored = store->GetString("Zorvan_Coin", "");
            const double held = text::ParseCoin(coins).value_or(0);
            const double kept = text::ParseCoin(stored).value_or(0);
            expect(kept >= held, true, "coins " + stored + " kept of " + coins + " at the quit");
        }
        expect(paid == 0, paid < 0, "the back key");
    }
    store->SetString(kBaseDiamonds, diamonds.ToString());
    store->SetInt(kLife, life + 1);
    for (const char* file : {kLifeFile, kConsumedFile, kQuitFile})
        std::filesystem::remove(folder / file);
    return o;
}

}  // namespace frame_kill

// The sign-in, an order restored from the payment service and the back key's save and quit,
// killed within their own frames and at random: every restart finds each diamond of them paid
// once and the coins of the quit kept.
TEST(GameKill, SignInRestoreAndBackKeyKilledWithinTheirFrameLoseAndDoubleNothing) {
    int folders = 0;
    ExpectKillsLoseAndDuplicateNothing(
        "within the sign-in, restore and back-key frames", frame_kill::Play,
        [&](const std::filesystem::path& folder) {
            SeedPlayerWithDiamonds(folder)->SetInt(frame_kill::kAimOffset, folders++);
        },
        frame_kill::Check);
}

}  // namespace
