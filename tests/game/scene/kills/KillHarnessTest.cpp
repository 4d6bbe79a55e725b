#include <sys/resource.h>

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

}  // namespace
}  // namespace game_test::kills
