#include "game/core/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace game {

bool OpenInBrowser(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("not opening a link that is not a web address: " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Error("could not start xdg-open for " + url + ": error " +
                           std::to_string(error));
        return false;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace game
