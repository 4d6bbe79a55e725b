#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An exclusive lock on a folder between processes, held while any holder in this process lives
// and released by the operating system when the process ends, however it ends. Two stores of
// one process on the same folder share the lock; another process cannot take it.
class FolderLock {
  public:
    enum class Status {
        Locked,       // this process holds the lock
        InUse,        // another process holds it
        Unsupported,  // the file system keeps no locks: the folder is used without one
    };
    struct Result {
        std::shared_ptr<FolderLock> lock;  // set when Locked
        Status status = Status::Unsupported;
        std::string error;
    };

    // `folder` must exist. The lock is taken on the folder itself, so that a folder that may
    // be read but not written can be locked too, and nothing is created in it. A lock this
    // process holds on what was the folder before it was deleted, moved or replaced is not
    // shared: the folder now at the path is locked anew.
    static Result Acquire(const std::filesystem::path& folder);

    // Whether `folder` still names the folder this lock is on.
    bool Covers(const std::filesystem::path& folder) const;

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    FolderLock(int fd, std::string key) : fd_(fd), key_(std::move(key)) {}

    int fd_;
    std::string key_;
};

}  // namespace engine
