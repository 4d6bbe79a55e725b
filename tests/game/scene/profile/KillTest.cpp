// A game killed at any moment reloads as one whole earlier save, never a mix of two.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/core/profile/ProfileKeys.h"
#include "tests/game/scene/profile/ProfileWorld.h"

namespace game::testing {
namespace {

// Every saved field follows from one round number.
void ApplyRound(GameData& data, GameController& hub, int round) {
    hub.isGuide = 1;
    data.coinNum = 1.5 * round;
    data.diamondsNum = engine::Decimal::FromDouble(round);
    data.currentUserHadExp = round;
    // Counts within what the game can reach: a day's tries and draws, the last level.
    data.currentLevelID = round % 3000 + 1;
    data.currentMultLevelID = round + 1;
    data.challengTimes = round % 4;
    data.freeLotteryCount = (round + 1) % 4;
    data.restorefreeTime = std::to_string(round);
    data.roadLength = static_cast<float>(round);
    data.maxCarLevel = round % 50 + 1;
    SlotPanel::Instance()->slotList[1]->carItemUI->item.ID = round % 50 + 1;
    // The cars' own income would move the coin total off the round's figure.
    for (const auto& slot : SlotPanel::Instance()->slotList) {
        if (slot->carItemUI) slot->carItemUI->timer = 0;
    }
}

// Returns the round the profile was saved in.
int ExpectOneRound(const GameData& data) {
    const int round = data.currentUserHadExp;
    SCOPED_TRACE("round " + std::to_string(round));
    if (round == 0) {  // killed before the first save of a round
        EXPECT_EQ(data.planeInfo, "1-1-0-0");
        EXPECT_EQ(data.coinNum, 200);
        return round;
    }
    EXPECT_EQ(data.coinNum, 1.5 * round);
    EXPECT_EQ(data.diamondsNum.ToString(), std::to_string(round));
    EXPECT_EQ(data.currentLevelID, round % 3000 + 1);
    EXPECT_EQ(data.currentMultLevelID, round + 1);
    EXPECT_EQ(data.challengTimes, round % 4);
    EXPECT_EQ(data.freeLotteryCount, (round + 1) % 4);
    EXPECT_EQ(data.restorefreeTime, std::to_string(round));
    EXPECT_FLOAT_EQ(data.roadLength, static_cast<float>(round));
    EXPECT_EQ(data.maxCarLevel, round % 50 + 1);
    EXPECT_EQ(data.planeInfo, "1-" + std::to_string(round % 50 + 1) + "-0-0");
    return round;
}

// The child plays frames of the real loop with the real store until it is killed: the profile
// changes every frame, the autosave and the features' own saves write it, and the end of every
// frame commits.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& folder, int ready) {
    ProfileWorld world(engine::KeyValueStore::Open(folder));
    world.AddGrid();
    GameData& data = world.AddProfile();
    GameController& hub = world.AddHub();
    world.Frames(1);
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(2);
    for (int round = 1;; ++round) {
        ApplyRound(data, hub, round);
        if (round % 3 == 0) data.SaveData();
        world.Frames(1, 0.4);
        // The first save is committed: from here on a kill must find a whole later save,
        // however slow a loaded machine's disk makes the first one.
        if (round == 3 && write(ready, &byte, 1) != 1) _exit(2);
    }
}

TEST(ProfileKill, ReloadIsAlwaysOneWholeSave) {
    std::mt19937 random(20251218);
    std::uniform_int_distribution<int> delayMicros(0, 40'000);
    int killedAfterASave = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TempFolder folder;
        {
            // The first start: a profile with a car in the second slot.
            ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
            engine::PlayerPrefs::SetString(profile_keys::kPlaneInfo, "1-1-0-0");
        }
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeFds[0]);
            PlayUntilKilled(folder.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the child did not start";
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the child did not save";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        ProfileWorld world(engine::KeyValueStore::Open(folder.Path()));
        world.AddGrid();
        if (ExpectOneRound(world.AddProfile()) > 0) ++killedAfterASave;
    }
    // Every kill lands in the middle of play, after the first save.
    EXPECT_EQ(killedAfterASave, 40);
}

}  // namespace
}  // namespace game::testing
