#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace test_support {

// The user whom file modes bind: root may write a file of mode 444, so checks of read-only
// files run as "nobody" when the tests run as root.
inline constexpr uid_t kNobody = 65534;

// Gives `path` and everything under it to the user the body runs as.
inline void GiveToRunner(const std::filesystem::path& path) {
    if (geteuid() != 0) return;
    std::error_code ec;
    if (chown(path.c_str(), kNobody, kNobody) != 0) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
        if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return;
    }
}

// Runs `body` under the permissions of an ordinary user: at once when the tests do not run as
// root, else in a child process that gives root up first. A failure inside the child fails the
// test through the child's exit status (its messages go to the output as usual).
inline void RunUnprivileged(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (3: could not give up root)";
}

}  // namespace test_support
