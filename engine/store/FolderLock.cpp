#include "engine/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The locks this process holds, by canonical folder path.
std::map<std::string, std::weak_ptr<FolderLock>>& Registry() {
    static std::map<std::string, std::weak_ptr<FolderLock>> locks;
    return locks;
}

}  // namespace

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder) {
    Result result;
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    const std::string key = ec ? folder.string() : canonical.string();

    std::lock_guard<std::mutex> guard(RegistryMutex());
    if (std::shared_ptr<FolderLock> held = Registry()[key].lock(); held && held->Covers(folder)) {
        result.lock = std::move(held);
        result.status = Status::Locked;
        return result;
    }
    // Not inherited by programs the game starts (the browser), which would keep it after the
    // game has ended.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        close(fd);
        result.error = std::strerror(code);
        result.status = code == EWOULDBLOCK ? Status::InUse : Status::Unsupported;
        return result;
    }
    result.lock = std::shared_ptr<FolderLock>(new FolderLock(fd, key));
    Registry()[key] = result.lock;
    result.status = Status::Locked;
    return result;
}

bool FolderLock::Covers(const std::filesystem::path& folder) const {
    struct stat held {};
    struct stat named {};
    return fstat(fd_, &held) == 0 && stat(folder.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

FolderLock::~FolderLock() {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    // The entry may hold a newer lock on a folder made anew at the same path.
    auto it = Registry().find(key_);
    if (it != Registry().end() && it->second.expired()) Registry().erase(it);
    close(fd_);  // releases the lock
}

}  // namespace engine
