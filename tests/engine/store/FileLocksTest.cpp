// How the store's connection shares its file: with the stores of its own process always, and
// with other processes only when it takes SQLite's locks per transaction.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteFile.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Locks = SqliteFile::Locks;

// One commit of `key` = `value` through its own transaction.
bool Write(SqliteFile& file, const char* key, int value) {
    file.Begin(false);
    file.Put(key, value);
    return file.End();
}

TEST(StoreFileLocks, AnotherProcessWritesBetweenCommitsOnlyWhenLocksArePerTransaction) {
    for (const Locks locks : {Locks::PerTransaction, Locks::HeldWhileOpen}) {
        const bool shared = locks == Locks::PerTransaction;
        SCOPED_TRACE(shared ? "per transaction" : "held while open");
        TempFolder folder;
        const fs::path path = folder.Path() / KeyValueStore::kFileName;
        // The child is made before this process opens anything, so that it shares no SQLite
        // state with it, and writes once this process has committed.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(go[1]);
            char byte;
            if (read(go[0], &byte, 1) != 1) _exit(2);
            // Another program's connection, which does not wait for a lock.
            sqlite3* other = nullptr;
            if (sqlite3_open(path.c_str(), &other) != SQLITE_OK) _exit(2);
            const int rc =
                sqlite3_exec(other, "INSERT INTO prefs(key, kind, value) VALUES('child', 0, 1)",
                             nullptr, nullptr, nullptr);
            _exit(rc == SQLITE_OK ? 0 : (rc & 0xff) == SQLITE_BUSY ? 1 : 2);
        }
        close(go[0]);
        {
            SqliteFile::Values values;
            SqliteFile::OpenResult ours = SqliteFile::Open(path, values, locks);
            ASSERT_TRUE(ours.file) << ours.error;
            EXPECT_TRUE(Write(*ours.file, "first", 1));
            ASSERT_EQ(write(go[1], "w", 1), 1);
            close(go[1]);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), shared ? 0 : 1) << "the other process's commit";
            EXPECT_TRUE(Write(*ours.file, "second", 2));
        }
        SqliteFile::Values values;
        ASSERT_TRUE(SqliteFile::Open(path, values, Locks::PerTransaction).file);
        EXPECT_EQ(values.count("first"), 1u);
        EXPECT_EQ(values.count("second"), 1u);
        EXPECT_EQ(values.count("child"), shared ? 1u : 0u);
    }
}

// The connection of a locked folder keeps its locks, so a second store of the process on the
// file, under its own name or another, must use that connection to read and write at all.
TEST(StoreFileLocks, StoresOfOneProcessShareTheFileUnderAnyName) {
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link to the folder" : "the same path");
        TempFolder temp;
        const fs::path folder = temp.Path() / "profile";
        const fs::path other = throughLink ? temp.Path() / "link" : folder;
        {
            auto first = KeyValueStore::Open(folder);
            ASSERT_TRUE(first);
            first->SetInt("coins", 1);
            first->CommitPending();
            if (throughLink) fs::create_directory_symlink(folder, other);

            auto second = KeyValueStore::Open(other);
            ASSERT_TRUE(second);
            EXPECT_EQ(second->GetInt("coins"), 1);
            second->SetInt("level", 2);
            second->CommitPending();
            EXPECT_FALSE(second->HasPending());
            first->SetInt("coins", 3);
            first->CommitPending();
            EXPECT_FALSE(first->HasPending());
            // The first one closing leaves the second one's file open.
            first.reset();
            second->SetInt("car", 4);
            second->Save();
            EXPECT_FALSE(second->HasPending());
            EXPECT_EQ(second->fileState(), KeyValueStore::FileState::Kept);
        }
        auto store = KeyValueStore::Open(folder);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(store->GetInt("level"), 2);
        EXPECT_EQ(store->GetInt("car"), 4);
    }
}

}  // namespace
}  // namespace engine
