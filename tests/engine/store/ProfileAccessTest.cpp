// Who may use a store file: one process at a time, and a file that may be read but not written
// is loaded and left exactly as it is.

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/Unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using zorvan_test::ReadFile;

// The order in which a directory is walked is unspecified, so the names are sorted; two listings
// then compare equal exactly when the folder holds the same entries.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The holder is a forked child, because stores within one process share the lock and could not
// show a conflict. A pipe tells the parent when the child has the profile open.
TEST(StoreLock, ASecondProcessFindsTheProfileInUseUntilTheFirstEnds) {
    TempFolder folder;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    // The child leaves through _exit on each path, so it neither returns into the test runner nor
    // runs the destructor of its copy of folder, which would delete the directory the parent still
    // uses.
    if (holder == 0) {
        close(fds[0]);
        auto store = KeyValueStore::Open(folder.Path());
        if (!store) _exit(2);
        store->SetInt("holder", 1);
        store->Save();
        const char byte = 1;
        // The byte goes out after Save, so once the parent has read it the profile is held and the
        // value 1 has been handed to the store for saving.
        if (write(fds[1], &byte, 1) != 1) _exit(2);
        // Waiting here keeps store alive, and with it the hold on the profile, until the parent's
        // signal arrives.
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that exits early leaves no writer.
    // The read below then returns 0 and fails the assertion instead of blocking forever.
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    close(fds[0]);

    KeyValueStore::OpenError error = KeyValueStore::OpenError::None;
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(folder.Path(), &error), nullptr);
    EXPECT_EQ(error, KeyValueStore::OpenError::InUse);
    EXPECT_TRUE(log.Contains("in use by another process"));

    // However the first one ends, the profile is free again.
    kill(holder, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting for the child to end guarantees that its descriptors are
    // closed before the next Open, which could otherwise still meet the old lock.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    auto store = KeyValueStore::Open(folder.Path(), &error);
    ASSERT_TRUE(store);
    EXPECT_EQ(error, KeyValueStore::OpenError::None);
    EXPECT_EQ(store->GetInt("holder"), 1);
    // Within one process the stores share the lock.
    EXPECT_TRUE(KeyValueStore::Open(folder.Path()));
}

// A profile that opens and reads but may not be written: its file mode, or its folder's.
TEST(StoreReadOnly, AReadableProfileIsLoadedAndNeverRenamedOrReplaced) {
    for (const bool lockedFolder : {false, true}) {
        SCOPED_TRACE(lockedFolder ? "folder 555" : "file 444");
        TempFolder folder;
        const fs::path file = folder.Path() / KeyValueStore::kFileName;
        {
            // This store goes out of scope before the modes change, so the later Open has to read
            // the file and cannot share a store that is still open. Two commits are made, and
            // values from both must come back.
            auto store = KeyValueStore::Open(folder.Path());
            ASSERT_TRUE(store);
            store->SetString("Zorvan_Coin", "1500");
            store->SetInt("maxCarLevel", 7);
            store->CommitPending();
            store->SetInt("levelId", 12);
            store->CommitPending();
        }
        test_support::GiveToRunner(folder.Path());
        if (lockedFolder) {
            // Mode 0555 lets the folder be listed and entered, but no entry in it can be created,
            // renamed or removed.
            ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
        } else {
            // Here the folder stays writable, so the file could still be replaced through a
            // rename. That is why names and bytes are both compared afterwards.
            ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        }
        const std::vector<std::string> names = Names(folder.Path());
        const std::string bytes = ReadFile(file);

        // Permission bits do not hold back root, so the part that depends on them runs
        // unprivileged.
        test_support::RunUnprivileged([&] {
            LogCapture log;
            KeyValueStore::OpenError error = KeyValueStore::OpenError::None;
            auto store = KeyValueStore::Open(folder.Path(), &error);
            ASSERT_TRUE(store) << (log.Lines().empty() ? "" : log.Lines().back().text);
            EXPECT_TRUE(store->ReadOnly());
            EXPECT_EQ(store->GetString("Zorvan_Coin"), "1500");
            EXPECT_EQ(store->GetInt("maxCarLevel"), 7);
            EXPECT_EQ(store->GetInt("levelId"), 12);
            EXPECT_TRUE(log.Contains("cannot be saved"));
            // The run goes on in memory.
            store->SetString("Zorvan_Coin", "1");
            // The new "1" must be readable from the store, while the byte comparison below shows
            // that neither call carried it to disk.
            store->CommitPending();
            store->Save();
            EXPECT_EQ(store->GetString("Zorvan_Coin"), "1");
        });
        EXPECT_EQ(Names(folder.Path()), names) << "a file was renamed, added or removed";
        EXPECT_TRUE(ReadFile(file) == bytes) << "the profile was changed";
        // Write permission on the folder is needed again before TempFolder can delete the file in
        // it; its destructor discards errors and would silently leave the folder behind.
        chmod(folder.Path().c_str(), 0700);
        chmod(file.c_str(), 0600);
    }
}

TEST(StoreReadOnly, AnUnreadableProfileIsLeftAsItIs) {
    TempFolder folder;
    const fs::path file = folder.Path() / KeyValueStore::kFileName;
    {
        auto store = KeyValueStore::Open(folder.Path());
        store->SetInt("maxCarLevel", 7);
    }
    test_support::GiveToRunner(folder.Path());
    // Mode 0200 gives the owner write access without read access. Open must then return null with
    // Unavailable, rather than start an empty profile over the one it could not read.
    ASSERT_EQ(chmod(file.c_str(), 0200), 0);
    const std::vector<std::string> names = Names(folder.Path());
    test_support::RunUnprivileged([&] {
        KeyValueStore::OpenError error = KeyValueStore::OpenError::None;
        EXPECT_EQ(KeyValueStore::Open(folder.Path(), &error), nullptr);
        EXPECT_EQ(error, KeyValueStore::OpenError::Unavailable);
    });
    EXPECT_EQ(Names(folder.Path()), names);
    chmod(file.c_str(), 0600);
}

// Both reads fall back to 0, yet one warning is counted: the second read of the same key stays
// quiet. The stored text is neither converted nor dropped by the failed reads.
TEST(StoreKinds, AReadOfAnotherKindIsLoggedOncePerKey) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetString("CarBuyCount3", "seven");
    LogCapture log;
    EXPECT_EQ(store->GetInt("CarBuyCount3", 0), 0);
    EXPECT_EQ(store->GetInt("CarBuyCount3", 0), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("\"CarBuyCount3\" holds a text, not an integer"));
    EXPECT_EQ(store->GetString("CarBuyCount3"), "seven");
}

}  // namespace
}  // namespace engine
