/*
 * Forks children that play the game on folders of their own, kills them with SIGKILL at drawn
 * moments and hands each folder to a caller's check. ExpectKillsLoseAndDuplicateNothing sits on
 * top of KillChildren, which starts a batch, waits for a byte from every child, kills, reaps and
 * then checks. A folder goes on from one batch to the next, so what a check leaves in it is what
 * the next child starts from. The remaining functions prepare profiles, find cells and pop-ups on
 * the grid's screen, and compare what a store holds with the child's own account.
 */
#include "tests/game/scene/kills/KillHarness.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "game/core/profile/ProfileKeys.h"
#include "game/core/profile/ProfileText.h"
#include "game/economy/grid/SlotPanel.h"
#include "tests/engine/store/TempFolder.h"

namespace game_test::kills {

using engine::KeyValueStore;
namespace text = game::profile_text;

namespace {

struct Child {
    pid_t pid = -1;  // -1 once reaped
    int pipe = -1;   // -1 once closed
    std::filesystem::path folder;
};

// Returns a Child with pid -1 when the pipe or the fork fails, so the caller must test the pid. In
// the child this never returns: whatever `play` does, _exit ends the process before it could run
// on into the forked copy of the test program.
Child StartChild(const std::filesystem::path& folder, unsigned seed, PlayFn play) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        // A child ends with the harness's process, even one that dies before it could end it;
        // a parent that died before the signal was asked for is seen here.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(5);
        close(fds[0]);
        play(folder, fds[1], seed);
        _exit(4);
    }
    // With the parent's write end closed, a child that dies before its byte leaves no writer, and
    // the parent's read returns 0 instead of blocking. Closing it before the next fork also keeps
    // later children from inheriting it.
    close(fds[1]);
    return {pid, fds[0], folder};
}

// The children of a batch. However the harness leaves it (a child that did not start, one that
// ended other than by the kill), those not reaped yet are killed and reaped on the way out,
// before their folders are removed, so none plays on for ever on a deleted profile.
struct Batch {
    std::vector<Child> children;
    Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() {
        for (Child& c : children) {
            if (c.pipe >= 0) close(c.pipe);
            // A pid of -1 must not reach kill, which would take it as every process it may signal.
            if (c.pid <= 0) continue;
            kill(c.pid, SIGKILL);
            waitpid(c.pid, nullptr, 0);
        }
    }
};

}  // namespace

// An absent key counts as 0; text that does not begin with a number makes std::stoll throw.
int64_t ReadCount(const KeyValueStore& store, const char* key) {
    return std::stoll(store.GetString(key, "0"));
}

void SeedProfile(const std::filesystem::path& folder, const std::string& coins) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetInt("FirstStart", 1);
    store->SetInt(std::string(game::profile_keys::kIsGuide), 1);
    store->SetString(std::string(game::profile_keys::kCoin), coins);
    store->SetString(std::string(game::profile_keys::kPlaneInfo), "1-0-0-0");
}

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

// Does nothing when the scene has no Canvas/Panel. Inactive panels and the main panel are passed
// over.
void ClosePopUps(GameWorld& w, const std::vector<std::string>& keep) {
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
            // The pop-up gets frames to close in before its state is read; if it is still active,
            // the next button is tried.
            w.Run(0.3);
            if (!panel.activeSelf()) break;
        }
    }
}

// The first cell holding `level`, or -1. Passing a cell as `skip` finds its partner for a merge;
// the default -1 matches no index and so skips nothing.
int CellOfLevel(int level, int skip) {
    const auto& slots = game::SlotPanel::Instance()->slotList;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (static_cast<int>(i) != skip && slots[i]->GetItemId() == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Text that is not a positive number falls back to the sample: "200" gives 200, while "0", "-3"
// and "abc" give 24.
int KillCount() {
    const char* n = std::getenv("ZORVAN_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 24;
}

void KillChildren(int kills, PlayFn play,
                  const std::function<void(const std::filesystem::path&)>& seed,
                  const std::function<void(const std::filesystem::path&)>& check) {
    constexpr int kSideBySide = 6;
    // A fixed seed draws the same child seeds and delays on every run, though the frame a kill
    // falls on still depends on the machine's timing.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayMicros(0, 900'000);
    std::vector<std::unique_ptr<engine::TempFolder>> folders;
    for (int i = 0; i < kSideBySide; ++i) {
        folders.push_back(std::make_unique<engine::TempFolder>());
        seed(folders.back()->Path());
    }
    for (int done = 0; done < kills;) {
        // The last batch takes the remainder: 10 kills run as 6 and then 4, on the first four
        // folders.
        const int batch = std::min(kSideBySide, kills - done);
        Batch started;
        std::vector<Child>& children = started.children;
        for (int i = 0; i < batch; ++i) {
            children.push_back(StartChild(folders[i]->Path(), random(), play));
            ASSERT_GT(children.back().pid, 0);
        }
        for (Child& c : children) {
            char byte = 0;
            // Every child has reported before the clock below starts, so no delay is spent on a
            // child still starting up.
            ASSERT_EQ(read(c.pipe, &byte, 1), 1) << "a child did not start";
            close(c.pipe);
            c.pipe = -1;
        }
        std::vector<int> delays;
        for (int i = 0; i < batch; ++i)
            delays.push_back(delayMicros(random));
        const auto start = std::chrono::steady_clock::now();
        std::vector<int> order(batch);
        for (int i = 0; i < batch; ++i)
            order[i] = i;
        // Sorts the indexes, not the delays, so children[i] and delays[i] stay paired: delays of
        // 500, 100 and 300 give the order 1, 2, 0. Each sleep then runs to a moment counted from
        // the one start, and lateness does not add up.
        std::sort(order.begin(), order.end(), [&](int a, int b) { return delays[a] < delays[b]; });
        for (int i : order) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(delays[i]));
            kill(children[i].pid, SIGKILL);
        }
        for (int i = 0; i < batch; ++i) {
            int status = 0;
            ASSERT_EQ(waitpid(children[i].pid, &status, 0), children[i].pid);
            // Once reaped, the pid may be given to another process, so Batch must not signal it.
            children[i].pid = -1;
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

void KillOutcome::CompareCoins(double held, double account) {
    // The tolerance grows with the account: 1e-12 up to one coin, 1,000 coins at 1e15.
    if (std::abs(held - account) <= std::max(1.0, account) * 1e-12) return;
    Compare(held, account, "coins " + text::FormatCoin(held) + " for " + text::FormatCoin(account));
}

void ExpectKillsLoseAndDuplicateNothing(
    const char* on, PlayFn play, const std::function<void(const std::filesystem::path&)>& seed,
    const std::function<KillOutcome(const std::filesystem::path&)>& check) {
    const int kills = KillCount();
    int lost = 0, duplicated = 0;
    // Kills counted by the screen they fell on; the map's order lists them by name, as in
    // "collected 3; offer 5".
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

std::unique_ptr<engine::KeyValueStore> OpenLeft(const std::filesystem::path& folder,
                                                KillOutcome& outcome) {
    std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::Open(folder);
    if (!store) {
        outcome.lost = true;
        outcome.detail = "no store";
        return store;
    }
    // The fallback names a kill that came before the child had stored any kScreen.
    outcome.where = store->GetString(kScreen, "before the first frame");
    return store;
}

}  // namespace game_test::kills
