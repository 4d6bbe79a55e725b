// A frame header the journal holds back reaches the file before anything could miss it.

#include "engine/store/FrameJoiningVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/FileText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A WAL journal opened through the VFS on its own, beside an empty database file.
class Journal {
  public:
    explicit Journal(const fs::path& folder) : database_(folder / "db.sqlite") {
        std::ofstream(database_).flush();
        vfs_ = sqlite3_vfs_find(FrameJoiningVfs());
        // SQLite hands a VFS names in a layout of its own, with the journal and WAL names stored
        // behind the database's. Building one here lets sqlite3_filename_wal find the WAL name as
        // it would in a real connection.
        name_ =
            sqlite3_create_filename(database_.c_str(), (database_.string() + "-journal").c_str(),
                                    path().c_str(), 0, nullptr);
        // The caller provides the file object, in the size the VFS asks for. It starts zeroed, so
        // `pMethods` is null until xOpen sets it, and the vector must not be resized later because
        // `file_` points into it.
        memory_.resize(static_cast<size_t>(vfs_->szOsFile));
        file_ = reinterpret_cast<sqlite3_file*>(memory_.data());
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_WAL;
        opened_ = vfs_->xOpen(vfs_, sqlite3_filename_wal(name_), file_, flags, nullptr);
    }
    ~Journal() {
        // The file is closed before its name is freed, since a VFS may keep the pointer until
        // xClose.
        Close();
        sqlite3_free_filename(name_);
    }
    bool opened() const { return opened_ == SQLITE_OK; }
    fs::path path() const { return database_.string() + "-wal"; }
    sqlite3_file* file() { return file_; }
    // Usable only between a successful open and Close, which clears `pMethods`.
    const sqlite3_io_methods& methods() const { return *file_->pMethods; }
    int Close() {
        // A file that never opened or is already closed counts as success, so a test case, the
        // test body and the destructor can each call this.
        if (!file_ || !file_->pMethods) return SQLITE_OK;
        const int rc = file_->pMethods->xClose(file_);
        file_->pMethods = nullptr;
        return rc;
    }

  private:
    fs::path database_;
    sqlite3_vfs* vfs_ = nullptr;
    sqlite3_filename name_ = nullptr;
    std::vector<char> memory_;
    sqlite3_file* file_ = nullptr;
    int opened_ = SQLITE_ERROR;
};

TEST(FrameJoiningVfs, AHeldHeaderIsWrittenBeforeAnyOtherUseOfTheJournal) {
    ASSERT_NE(FrameJoiningVfs(), nullptr);
    // 24 bytes is the length of a WAL frame header.
    const std::string header(24, 'h');
    const std::string page(64, 'p');
    struct Case {
        const char* what;
        std::function<void(Journal&)> use;
        std::string expected;  // the file afterwards
    };
    // Every case starts with the header at offset 0 and makes one further use of the file. A page
    // at 24 joins it without a gap, giving 88 bytes; a page at 100 leaves bytes 24 to 99
    // unwritten, which read back as 76 zeros. Truncating to 10 must also cut the header, so it may
    // not be written back whole later.
    const Case cases[] = {
        {"the page behind it",
         [&](Journal& j) { j.methods().xWrite(j.file(), page.data(), 64, 24); }, header + page},
        {"a write elsewhere",
         [&](Journal& j) { j.methods().xWrite(j.file(), page.data(), 64, 100); },
         header + std::string(76, '\0') + page},
        {"a sync", [](Journal& j) { j.methods().xSync(j.file(), SQLITE_SYNC_NORMAL); }, header},
        {"a size",
         [](Journal& j) {
             // The size has to count the header even if it has not reached the disk yet.
             sqlite3_int64 size = 0;
             j.methods().xFileSize(j.file(), &size);
             EXPECT_EQ(size, 24);
         },
         header},
        {"a read",
         [&](Journal& j) {
             std::string read(24, '\0');
             j.methods().xRead(j.file(), read.data(), 24, 0);
             EXPECT_EQ(read, header);
         },
         header},
        {"a truncation", [](Journal& j) { j.methods().xTruncate(j.file(), 10); },
         header.substr(0, 10)},
        {"closing", [](Journal& j) { EXPECT_EQ(j.Close(), SQLITE_OK); }, header},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Journal journal(folder.Path());
        ASSERT_TRUE(journal.opened());
        // The write reports success whether the header is on disk or still held.
        ASSERT_EQ(journal.methods().xWrite(journal.file(), header.data(), 24, 0), SQLITE_OK);
        c.use(journal);
        // Closed before the file is read back. In the "closing" case this is the second call and
        // does nothing.
        journal.Close();
        EXPECT_EQ(zorvan_test::ReadFile(journal.path()), c.expected);
    }
}

// What the store writes through the VFS is a journal any connection replays.
TEST(FrameJoiningVfs, AStoreJournalLeftByAKillReplaysInAPlainConnection) {
    TempFolder folder;
    const fs::path path = folder.Path() / KeyValueStore::kFileName;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = KeyValueStore::Open(folder.Path());
        if (!store) _exit(1);
        for (int frame = 1; frame <= 5; ++frame) {
            // Each round is a commit of its own, with the letter moving on from 'b' in round 1 to
            // 'f' in round 5, so the text tells which commit was replayed.
            store->SetInt("frame", frame);
            // Big enough to take pages of its own: a commit of several frames.
            store->SetString("big", std::string(20000, static_cast<char>('a' + frame)));
            store->CommitPending();
        }
        // SIGKILL runs no destructors, so the store never closes and its journal stays behind as
        // it was after the last commit.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that could not open its store exits with 1 instead, and fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
    // At least one whole text must still lie in the journal, or there would be nothing to replay.
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 20000u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'big'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // Copied with its byte count while the statement still owns the memory.
    const std::string big(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    // The message shows the size and first 8 characters, where EXPECT_EQ would print all 20,000.
    EXPECT_TRUE(big == std::string(20000, 'f'))
        << "the last commit's text, " << big.size() << " bytes beginning " << big.substr(0, 8);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}  // namespace
}  // namespace engine
