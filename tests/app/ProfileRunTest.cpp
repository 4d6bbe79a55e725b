// The executable and the player's profile: one running copy of the game per profile, and a
// profile that may not be written is played but never changed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/Unprivileged.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using zorvan_test::ReadFile;

// Runs the game to its end; its exit code, with everything it wrote in `output`.
int RunGame(const std::string& arguments, const fs::path& output) {
    const std::string command =
        std::string(ZORVAN_EXE) + " " + arguments + " >" + output.string() + " 2>&1";
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Starts the game; what it writes to stderr goes to `output`, or nowhere.
pid_t StartGame(const std::vector<std::string>& arguments, const fs::path& output = {}) {
    std::vector<std::string> args = {ZORVAN_EXE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    const std::string log = output.empty() ? "/dev/null" : output.string();
    posix_spawn_file_actions_addopen(&quiet, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid, ZORVAN_EXE, &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

TEST(ProfileRun, ASecondCopyOnTheSameProfileSaysItIsInUseAndExitsNonZero) {
    engine::TempFolder dir;
    const std::string profile = (dir.Path() / "profile").string();
    const pid_t first = StartGame({"--headless", "--seconds", "60", "--profile", profile});
    ASSERT_GT(first, 0);
    // The first copy has the profile once its file is there and holds the first save.
    const fs::path file = dir.Path() / "profile" / "profile.sqlite";
    for (int i = 0; i < 200 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const fs::path out = dir.Path() / "second.log";
    EXPECT_EQ(RunGame("--headless --frames 5 --profile " + profile, out), 1);
    EXPECT_NE(ReadFile(out).find("is in use by another copy of the game"), std::string::npos)
        << ReadFile(out);
    // Asked for explicitly, a temporary profile in memory lets it run beside the first.
    EXPECT_EQ(RunGame("--headless --frames 5 --temporary-profile", out), 0) << ReadFile(out);

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_EQ(RunGame("--headless --frames 5 --profile " + profile, out), 0) << ReadFile(out);
}

TEST(ProfileRun, AProfileThatMayNotBeWrittenIsPlayedWithAWarningAndLeftAsItIs) {
    engine::TempFolder dir;
    const fs::path profile = dir.Path() / "profile";
    const fs::path out = dir.Path() / "run.log";
    ASSERT_EQ(RunGame("--headless --fixed-step --frames 120 --profile " + profile.string(), out),
              0);
    const fs::path file = profile / "profile.sqlite";
    ASSERT_TRUE(fs::exists(file));
    test_support::GiveToRunner(dir.Path());
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    const std::string bytes = ReadFile(file);

    test_support::RunUnprivileged([&] {
        // Two seconds of play: the autosave and the frame commits all run.
        EXPECT_EQ(
            RunGame("--headless --fixed-step --frames 120 --profile " + profile.string(), out), 0);
        const std::string log = ReadFile(out);
        EXPECT_NE(log.find("the progress of this run cannot be saved"), std::string::npos) << log;
    });
    EXPECT_TRUE(ReadFile(file) == bytes) << "the profile was changed";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(profile))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"profile.sqlite"}) << "a file was renamed or added";
}

// The profile's folder deleted under a running game: the next save writes the whole profile
// anew there, the game says so, and the profile stays locked against a second copy.
TEST(ProfileRun, AProfileFolderDeletedWhileTheGameRunsIsWrittenAnewAndStaysLocked) {
    engine::TempFolder dir;
    const fs::path profile = dir.Path() / "profile";
    const fs::path file = profile / "profile.sqlite";
    const fs::path firstLog = dir.Path() / "first.log";
    const pid_t first =
        StartGame({"--headless", "--seconds", "6", "--profile", profile.string()}, firstLog);
    ASSERT_GT(first, 0);
    auto waitFor = [&file](bool present) {
        for (int i = 0; i < 200 && fs::exists(file) != present; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return fs::exists(file) == present;
    };
    ASSERT_TRUE(waitFor(true));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fs::remove_all(profile);
    EXPECT_TRUE(waitFor(true)) << "the profile was not written anew";

    const fs::path out = dir.Path() / "second.log";
    EXPECT_EQ(RunGame("--headless --frames 5 --profile " + profile.string(), out), 1)
        << ReadFile(out);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string log = ReadFile(firstLog);
    EXPECT_NE(log.find("was deleted, moved or replaced while the game ran"), std::string::npos)
        << log;
    EXPECT_NE(log.find("wrote the whole profile anew"), std::string::npos) << log;
    auto store = engine::KeyValueStore::Open(profile);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("Zorvan_Coin"));
    EXPECT_TRUE(store->HasKey("lastTime"));
}

}  // namespace
