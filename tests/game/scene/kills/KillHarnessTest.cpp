#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/game/scene/kills/KillHarness.h"

namespace game_test::kills {
namespace {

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

constexpr const char* kFailToStart = "fail-to-start";

// A child that does not start on a folder marked so, and otherwise plays (idles) for half a
// minute, long enough to be found when nothing ends it.
void FailOnMarkedFolder(const std::filesystem::path& folder, int ready, unsigned) {
    if (std::filesystem::exists(folder / kFailToStart)) _exit(3);
    ChildPace started(ready, 0);
    sleep(30);
    _exit(0);
}

// Whether this process has a child, running or ended and not reaped.
bool HasChild() {
    errno = 0;
    return !(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
}

// When a child of a batch fails to start, the harness fails and no child it started, before or
// after that one, is left playing (or unreaped) on a folder the harness removes.
TEST(GameKill, AChildThatFailsToStartLeavesNoChildBehind) {
    ASSERT_FALSE(HasChild());
    static int seeded;
    seeded = 0;
    EXPECT_FATAL_FAILURE(KillChildren(
                             6, FailOnMarkedFolder,
                             [](const std::filesystem::path& folder) {
                                 if (++seeded == 3) std::ofstream(folder / kFailToStart) << 1;
                             },
                             [](const std::filesystem::path&) {}),
                         "a child did not start");
    EXPECT_FALSE(HasChild());
}

}  // namespace
}  // namespace game_test::kills
