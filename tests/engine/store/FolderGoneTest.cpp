// The store's folder or file deleted, moved or replaced while the game runs: the next commit
// writes the whole store anew where it was and locks the folder there again, so that nothing is
// lost and no second copy of the game can start on the profile meanwhile.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cerrno>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using FileState = KeyValueStore::FileState;

// Whether a second copy of the game would find `folder` locked: it takes the lock as the store
// does, on a descriptor of its own, which a lock held on any other descriptor refuses.
bool LockedNow(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return locked;
}

// The store files in `folder` whose names start with `prefix` (their journals aside).
std::vector<fs::path> Named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// A store of its own in `folder`, holding `key` = 1, closed again.
void MakeOtherStore(const fs::path& folder, const std::string& key) {
    auto other = KeyValueStore::Open(folder);
    ASSERT_TRUE(other);
    other->SetInt(key, 1);
}

TEST(StoreFolderGone, TheNextCommitWritesTheWholeStoreAnewAndLocksItsFolderAgain) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& file)> act;
        const char* movedTo;  // where the old file went, when it was moved
    };
    const Case cases[] = {
        {"folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); },
         nullptr},
        {"file deleted",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             fs::remove(file.string() + "-wal");
             fs::remove(file.string() + "-shm");
         },
         nullptr},
        {"only the file deleted, its journal left",
         [](const fs::path&, const fs::path& file) { fs::remove(file); }, nullptr},
        {"folder moved",
         [](const fs::path& folder, const fs::path&) {
             fs::rename(folder, folder.string() + ".moved");
         },
         ".moved"},
        {"file moved alone",
         [](const fs::path&, const fs::path& file) {
             fs::rename(file, file.parent_path().string() + ".moved");
         },
         ".moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        const fs::path folder = temp.Path() / "profile";
        const fs::path file = folder / KeyValueStore::kFileName;
        auto store = KeyValueStore::Open(folder);
        ASSERT_TRUE(store);
        store->SetString("Zorvan_Coin", "1500");
        store->SetInt("maxCarLevel", 7);
        store->CommitPending();
        store->SetInt("levelId", 3);
        store->CommitPending();

        c.act(folder, file);
        LogCapture log;
        store->SetInt("levelId", 12);
        store->CommitPending();
        EXPECT_EQ(store->fileState(), FileState::Rewritten);
        EXPECT_FALSE(store->HasPending());
        EXPECT_TRUE(log.Contains("was deleted, moved or replaced while the game ran"));
        EXPECT_TRUE(log.Contains("wrote the whole profile anew"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // The folder at the path is locked again; one that was moved away is free.
        EXPECT_TRUE(LockedNow(folder));
        if (c.movedTo) {
            const fs::path moved = temp.Path() / (std::string("profile") + c.movedTo);
            const fs::path movedFolder = fs::is_directory(moved) ? moved : temp.Path() / "m";
            if (!fs::is_directory(moved)) {
                fs::create_directories(movedFolder);
                fs::rename(moved, movedFolder / KeyValueStore::kFileName);
            }
            EXPECT_FALSE(LockedNow(movedFolder));
            // What was moved away holds every commit made before the move.
            auto old = KeyValueStore::Open(movedFolder);
            ASSERT_TRUE(old);
            EXPECT_EQ(old->GetString("Zorvan_Coin"), "1500");
            EXPECT_EQ(old->GetInt("levelId"), 3);
        }
        store->SetInt("FreeLotteryCount", 2);
        store->CommitPending();
        store.reset();
        auto again = KeyValueStore::Open(folder);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetString("Zorvan_Coin"), "1500");
        EXPECT_EQ(again->GetInt("maxCarLevel"), 7);
        EXPECT_EQ(again->GetInt("levelId"), 12);
        EXPECT_EQ(again->GetInt("FreeLotteryCount"), 2);
    }
}

// A file put at the path under the run is not the store's: it is set aside, never overwritten.
TEST(StoreFolderGone, AFileThatReplacedTheStoreIsSetAsideAndTheStoreWrittenInItsPlace) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "profile";
    const fs::path file = folder / KeyValueStore::kFileName;
    MakeOtherStore(temp.Path() / "backup", "fromBackup");
    auto store = KeyValueStore::Open(folder);
    ASSERT_TRUE(store);
    store->SetString("Zorvan_Coin", "1500");
    store->CommitPending();

    fs::rename(temp.Path() / "backup" / KeyValueStore::kFileName, file);
    store->SetInt("levelId", 12);
    store->CommitPending();
    EXPECT_EQ(store->fileState(), FileState::Rewritten);
    const std::vector<fs::path> aside = Named(folder, "profile.sqlite.replaced-");
    ASSERT_EQ(aside.size(), 1u);
    store.reset();

    auto again = KeyValueStore::Open(folder);
    EXPECT_EQ(again->GetString("Zorvan_Coin"), "1500");
    EXPECT_EQ(again->GetInt("levelId"), 12);
    EXPECT_FALSE(again->HasKey("fromBackup"));
    again.reset();
    fs::create_directories(temp.Path() / "kept");
    fs::rename(aside[0], temp.Path() / "kept" / KeyValueStore::kFileName);
    EXPECT_EQ(KeyValueStore::Open(temp.Path() / "kept")->GetInt("fromBackup"), 1);
}

// A second copy of the game in a process of its own: it opens a store in `folder` (making it),
// saves "secondCopy" = 1 there and holds the folder until released.
class SecondCopy {
  public:
    explicit SecondCopy(const fs::path& folder) {
        if (pipe(started_) != 0 || pipe(release_) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            auto second = KeyValueStore::Open(folder);
            if (!second) _exit(2);
            second->SetInt("secondCopy", 1);
            second->Save();
            char byte = 1;
            if (write(started_[1], &byte, 1) != 1 || read(release_[0], &byte, 1) != 1) _exit(2);
            _exit(0);
        }
        char byte = 0;
        if (pid_ < 0 || read(started_[0], &byte, 1) != 1) pid_ = -1;
    }
    ~SecondCopy() {
        Release();
        for (int fd : {started_[0], started_[1], release_[0], release_[1]})
            close(fd);
    }
    bool running() const { return pid_ > 0; }
    // Ends it; true when it ran as it should.
    bool Release() {
        if (pid_ <= 0) return false;
        const char byte = 1;
        int status = 0;
        const bool ended = write(release_[1], &byte, 1) == 1 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    int started_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// A store holding "Zorvan_Coin" = 1500 whose folder was deleted, and a second copy of the game
// that has made the folder anew and holds it, before the store's next commit.
class StoreFolderTaken : public ::testing::Test {
  protected:
    StoreFolderTaken() : folder(temp.Path() / "profile"), store(KeyValueStore::Open(folder)) {
        store->SetString("Zorvan_Coin", "1500");
        store->CommitPending();
        fs::remove_all(folder);
        second.emplace(folder);
    }
    TempFolder temp;
    const fs::path folder;
    std::unique_ptr<KeyValueStore> store;
    std::optional<SecondCopy> second;
};

// The store writes nothing there while the other copy runs, and everything once it has ended.
TEST_F(StoreFolderTaken, NothingIsWrittenWhileTheOtherCopyRunsAndNothingIsLost) {
    ASSERT_TRUE(second->running());
    LogCapture log;
    store->SetInt("levelId", 12);
    store->CommitPending();
    store->SetInt("levelId", 13);
    store->CommitPending();
    EXPECT_EQ(store->fileState(), FileState::Unsaved);
    EXPECT_TRUE(store->HasPending());
    EXPECT_TRUE(log.Contains("in use by another process"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "found gone, then cannot write: once each";
    EXPECT_TRUE(Named(folder, "profile.sqlite.").empty());

    ASSERT_TRUE(second->Release());
    store->CommitPending();
    EXPECT_EQ(store->fileState(), FileState::Rewritten);
    EXPECT_TRUE(LockedNow(folder));
    store.reset();

    auto again = KeyValueStore::Open(folder);
    EXPECT_EQ(again->GetString("Zorvan_Coin"), "1500");
    EXPECT_EQ(again->GetInt("levelId"), 13);
    EXPECT_FALSE(again->HasKey("secondCopy"));
    EXPECT_EQ(Named(folder, "profile.sqlite.replaced-").size(), 1u) << "the other copy's file";
}

// Closed while the other copy still holds the folder, the store leaves the whole profile beside
// the other copy's file, which it never touches.
TEST_F(StoreFolderTaken, ClosedMeanwhileTheProfileIsKeptBesideTheOtherCopysFile) {
    ASSERT_TRUE(second->running());
    store->SetInt("levelId", 12);
    store->CommitPending();
    ASSERT_EQ(store->fileState(), FileState::Unsaved);
    LogCapture log;
    store.reset();
    ASSERT_TRUE(second->Release());

    EXPECT_TRUE(log.Contains("kept it in"));
    const std::vector<fs::path> kept = Named(folder, "profile.sqlite.unsaved-");
    ASSERT_EQ(kept.size(), 1u);
    auto other = KeyValueStore::Open(folder);
    EXPECT_EQ(other->GetInt("secondCopy"), 1);
    EXPECT_FALSE(other->HasKey("Zorvan_Coin"));
    other.reset();
    fs::create_directories(temp.Path() / "kept");
    fs::rename(kept[0], temp.Path() / "kept" / KeyValueStore::kFileName);
    auto ours = KeyValueStore::Open(temp.Path() / "kept");
    EXPECT_EQ(ours->GetString("Zorvan_Coin"), "1500");
    EXPECT_EQ(ours->GetInt("levelId"), 12);
}

}  // namespace
}  // namespace engine
