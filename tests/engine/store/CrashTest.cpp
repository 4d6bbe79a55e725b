// The store's promise under a crash: a killed process loses at most its uncommitted writes, and
// what is on disk is always one whole commit.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

// Runs `body` in a child process, which must end by killing itself as a crash would: no
// destructors, no exit handlers.
void RunUntilKilled(const std::function<void()>& body) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        body();
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed";
}

TEST(KeyValueStoreCrash, KeepsCommittedWritesAndDropsTheRest) {
    TempFolder folder;
    RunUntilKilled([&] {
        auto store = KeyValueStore::Open(folder.Path());
        if (!store) _exit(1);
        store->SetInt("saved", 1);
        store->SetString("record", "1-0-0-0-4");
        store->Save();
        store->SetInt("frame", 2);
        store->CommitPending();
        store->SetInt("saved", 3);
        store->SetString("record", "2-0-0-0-5");
        store->SetInt("uncommitted", 4);
        raise(SIGKILL);
    });
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_EQ(store->GetString("record"), "1-0-0-0-4");
    EXPECT_EQ(store->GetInt("frame"), 2);
    EXPECT_FALSE(store->HasKey("uncommitted"));
}

// Frame commits are never synced before a Save, and the folder's lock lets the store hold its
// locks on the file: a kill still leaves every one of them, and the file takes commits again.
TEST(KeyValueStoreCrash, KeepsEveryFrameCommitWithoutASave) {
    TempFolder folder;
    RunUntilKilled([&] {
        auto store = KeyValueStore::Open(folder.Path());
        if (!store) _exit(1);
        for (int frame = 1; frame <= 30; ++frame) {
            store->SetInt("frame", frame);
            if (frame % 3 == 0) store->SetString("Zorvan_Coin", std::to_string(frame * 100));
            store->CommitPending();
        }
        raise(SIGKILL);
    });
    {
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("frame"), 30);
        EXPECT_EQ(store->GetString("Zorvan_Coin"), "3000");
        store->SetInt("frame", 31);
        store->CommitPending();
        EXPECT_FALSE(store->HasPending());
    }
    EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("frame"), 31);
}

// A profile of 70 keys of the three kinds, every one derived from the same round number.
constexpr int kKeys = 70;

std::string KeyName(int i) {
    return "key" + std::to_string(i);
}

void WriteProfile(KeyValueStore& store, int round) {
    for (int i = 0; i < kKeys; ++i) {
        switch (i % 3) {
            case 0:
                store.SetInt(KeyName(i), round);
                break;
            case 1:
                store.SetFloat(KeyName(i), static_cast<float>(round));
                break;
            default:
                store.SetString(KeyName(i), "round-" + std::to_string(round) + ",\"\n");
                break;
        }
    }
}

// The round every key of the store agrees on; fails the test when they disagree.
int AgreedRound(const KeyValueStore& store) {
    const int round = store.GetInt(KeyName(0), 0);
    for (int i = 1; i < kKeys; ++i) {
        switch (i % 3) {
            case 0:
                EXPECT_EQ(store.GetInt(KeyName(i), 0), round) << KeyName(i);
                break;
            case 1:
                EXPECT_EQ(store.GetFloat(KeyName(i), 0), static_cast<float>(round)) << KeyName(i);
                break;
            default:
                if (round == 0) {
                    EXPECT_FALSE(store.HasKey(KeyName(i))) << KeyName(i);
                } else {
                    EXPECT_EQ(store.GetString(KeyName(i)),
                              "round-" + std::to_string(round) + ",\"\n")
                        << KeyName(i);
                }
                break;
        }
    }
    return round;
}

TEST(KeyValueStoreCrash, AKillAtAnyMomentLeavesOneWholeSave) {
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(500, 8000);

    int last_round = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            auto store = KeyValueStore::Open(folder.Path());
            if (!store) _exit(1);
            for (int round = store->GetInt(KeyName(0), 0) + 1;; ++round) {
                WriteProfile(*store, round);
                store->Save();
                if (ready[1] >= 0) {
                    // Tells the parent this run has saved once, so that a loaded machine's
                    // slow disk still lets every attempt get past its first save.
                    (void)!write(ready[1], "s", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        close(ready[1]);
        pollfd first_save{ready[0], POLLIN, 0};
        poll(&first_save, 1, 10000);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed to open the store";

        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        const int round = AgreedRound(*store);
        ASSERT_FALSE(HasFailure()) << "attempt " << attempt << " left a mixed profile";
        ASSERT_GE(round, last_round) << "attempt " << attempt << " lost a completed save";
        last_round = round;
    }
    // Every attempt got past one save before its kill.
    EXPECT_GE(last_round, 100);
}

}  // namespace
}  // namespace engine
