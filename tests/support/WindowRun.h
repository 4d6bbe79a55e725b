#pragma once

// Runs the game executable in a real window for the screenshot tests: on the desktop's
// DISPLAY when there is one, else under a fresh virtual X server.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"

namespace zorvan_test {

inline bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (std::filesystem::exists(std::filesystem::path(dir) / program)) return true;
    }
    return false;
}

struct WindowRun {
    int status = -1;         // as std::system returns it; 0 when the run succeeded
    std::string log;         // what the run printed
    std::string skipReason;  // not empty when no X server could be had
};

// Runs `command` (the executable and its arguments) with software GL and no sound device,
// its output kept in `logFile`. Tests run side by side: each looks for a free display from its
// own starting number and tries again if another took it first. Under the sanitizers the
// software GL driver and the session bus library leave allocations at exit that are not ours,
// so the windowed child is checked for memory errors but not for leaks.
inline WindowRun RunInWindow(const std::string& command, const std::filesystem::path& logFile) {
    WindowRun out;
    const bool ownServer = !(std::getenv("DISPLAY") && *std::getenv("DISPLAY"));
    if (ownServer && !OnPath("xvfb-run")) {
        out.skipReason = "no X server: DISPLAY is unset and xvfb-run is not installed";
        return out;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string run = command;
        if (ownServer) {
            int first = 100 + static_cast<int>((::getpid() * 7 + attempt * 131) % 800);
            run = "xvfb-run -a -n " + std::to_string(first) + " -s '-screen 0 1024x1024x24' " + run;
        }
        run =
            "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
            run + " >" + logFile.string() + " 2>&1";
        out.status = std::system(run.c_str());
        out.log = ReadFile(logFile);
        const bool noServer = out.log.find("Xvfb failed to start") != std::string::npos ||
                              out.log.find("cannot open display") != std::string::npos;
        if (!noServer) return out;
    }
    out.skipReason = "no X server could be started:\n" + out.log;
    return out;
}

// For a gtest case that draws in a GL window of its own. The software GL driver leaves
// allocations at exit that the leak checker would blame on the case, so the case runs in a child
// of the test binary (ZORVAN_GL_CASE set), in a window as RunInWindow gives one, and passes when
// the child does. True in the parent, which has reported the child's result (or skipped): the
// case returns at once. False in the child, where the case goes on.
inline bool RanCaseInWindow() {
    if (std::getenv("ZORVAN_GL_CASE")) return false;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto log =
        std::filesystem::temp_directory_path() /
        ("zorvan_gl_" + std::string(info->name()) + "_" + std::to_string(::getpid()) + ".txt");
    WindowRun r = RunInWindow("env ZORVAN_GL_CASE=1 " +
                                  std::filesystem::read_symlink("/proc/self/exe").string() +
                                  " --gtest_filter=" + info->test_suite_name() + "." + info->name(),
                              log);
    std::filesystem::remove(log);
    // GTEST_SKIP returns from where it stands: a lambda of its own keeps this function's value.
    [&r] {
        if (!r.skipReason.empty()) GTEST_SKIP() << r.skipReason;
        EXPECT_EQ(r.status, 0) << r.log;
        if (r.log.find("[  SKIPPED ]") != std::string::npos) GTEST_SKIP() << r.log;
    }();
    return true;
}

// An empty folder for one window run, named after the test and the process so that runs side by
// side do not meet.
inline std::filesystem::path FreshRunDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zorvan_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// With ZORVAN_KEEP_SHOTS=DIR set, copies what a window run left in its folder `dir`
// (screenshots, logs, the scripts it played; not the profile) into DIR/`name`, to look at them.
inline void KeepShots(const std::filesystem::path& dir, const std::string& name) {
    const char* keep = std::getenv("ZORVAN_KEEP_SHOTS");
    if (!keep || !*keep) return;
    const std::filesystem::path into = std::filesystem::path(keep) / name;
    std::error_code error;
    std::filesystem::create_directories(into, error);
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!entry.is_regular_file()) continue;
        std::filesystem::copy_file(entry.path(), into / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
}

// Ends a window run: keeps its shots as KeepShots says, then removes its folder.
inline void EndRun(const std::filesystem::path& dir, const std::string& name) {
    KeepShots(dir, name);
    std::filesystem::remove_all(dir);
}

// The command that plays the script file `script` in fixed steps, in a window of `width` x
// `height`, on the profile in `profile`; with the draws' `seed` and, when given, the `clock`
// the game starts at. Only the frames the script takes pictures of are drawn.
inline std::string PlayCommand(const std::string& exe, int seed, int width, int height,
                               const std::filesystem::path& profile,
                               const std::filesystem::path& script, const std::string& clock = "") {
    std::string command = exe + " --fixed-step --draw-shots-only --seed " + std::to_string(seed) +
                          " --size " + std::to_string(width) + "x" + std::to_string(height);
    if (!clock.empty()) command += " --clock \"" + clock + "\"";
    return command + " --profile " + profile.string() + " --script " + script.string();
}

// Writes `script` as "script.txt" in `dir` with every screenshot put in `dir`, and gives the
// command that plays it in a window of that size on the profile in `dir`/profile. Only the frames
// it takes pictures of are drawn, unless `everyFrame`: a game that waits for something outside it
// in real time (a program it starts, a server) draws every frame at the display's pace.
inline std::string ScriptCommand(const std::string& exe, std::string script,
                                 const std::filesystem::path& dir, int width, int height,
                                 bool everyFrame = false) {
    for (size_t at = script.find("screenshot "); at != std::string::npos;
         at = script.find("screenshot ", at + 1)) {
        script.insert(at + 11, (dir / "").string());
    }
    std::ofstream(dir / "script.txt") << script;
    return exe + " --fixed-step" + (everyFrame ? " --real-pace" : " --draw-shots-only") +
           " --size " + std::to_string(width) + "x" + std::to_string(height) + " --profile " +
           (dir / "profile").string() + " --script " + (dir / "script.txt").string();
}

// For a driver script that plays the game with real input (tests/support/window_driver.sh):
// writes `dir`/shots.script, which takes start.png after 0.5 s and then `count` pictures
// (shot100.png on) every 0.3 s, and runs `driver` on the executable `exe` and `dir`.
inline WindowRun RunDriver(const std::string& driver, const std::string& exe,
                           const std::filesystem::path& dir, int count) {
    {
        std::ofstream script(dir / "shots.script");
        script << "wait 0.5\nscreenshot " << (dir / "start.png").string() << "\n";
        for (int i = 0; i < count; ++i)
            script << "wait 0.3\nscreenshot "
                   << (dir / ("shot" + std::to_string(100 + i) + ".png")).string() << "\n";
    }
    return RunInWindow("sh " + driver + " " + exe + " " + dir.string(), dir / "log.txt");
}

// The file of the last screenshot a driver run's log names before its note `step` ("after
// ..."), after the log's position `from`; empty when there is none.
inline std::string LastShotBefore(const std::string& log, const std::string& step,
                                  size_t from = 0) {
    const std::string mark = "Screenshot: ";
    const size_t to = log.find("driver: " + step, from);
    const size_t at = to == std::string::npos ? to : log.rfind(mark, to);
    if (at == std::string::npos || at < from) return {};
    return log.substr(at + mark.size(), log.find('\n', at) - at - mark.size());
}

}  // namespace zorvan_test
