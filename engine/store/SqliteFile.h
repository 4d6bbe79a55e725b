#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a KeyValueStore: one table of (key, kind, value) rows in WAL mode, with
// every statement prepared once and fed through bound parameters. Used only by KeyValueStore.
//
// Stores of one process on the same file share one connection: once a connection holds its
// locks for good (HeldWhileOpen), a second connection could neither read nor write the file.
class SqliteFile {
  public:
    using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;
    // The device and inode of what a path names; zeros when nothing is there.
    using Identity = std::pair<std::uint64_t, std::uint64_t>;
    static Identity IdentityAt(const std::filesystem::path& path);

    // How the connection takes SQLite's file locks.
    enum class Locks {
        // Taken and dropped by every transaction, so that other processes may use the file
        // between them.
        PerTransaction,
        // Taken by the first commit and kept until the connection closes: for a caller that
        // keeps every other process off the file (the folder's lock), so that a commit takes
        // no locks and reads no shared index. Only in WAL mode; elsewhere PerTransaction.
        HeldWhileOpen,
    };

    enum class OpenStatus {
        Ok,
        Damaged,  // the file is there but cannot be used as a store: move it aside
        Failed,   // anything else (locked, out of memory, disk error): leave the file alone
    };
    struct OpenResult {
        std::shared_ptr<SqliteFile> file;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        std::string error;
    };

    // Opens or creates `path` and reads every row into `values`. A row whose value is not of
    // the kind the row names is logged and read as what it holds. The connection this process
    // already has on the file at the path, under any name, is shared rather than opened again (its
    // locks made HeldWhileOpen when `locks` asks for that).
    static OpenResult Open(const std::filesystem::path& path, Values& values, Locks locks);

    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // One write transaction: Begin, any number of Clear/Put/Remove, then End. A failed step
    // rolls the whole transaction back and the following steps do nothing; End reports it.
    // `durable` makes End wait until the commit is on the disk.
    void Begin(bool durable);
    void Clear();
    void Put(std::string_view key, const KeyValueStore::Value& value);
    void Remove(std::string_view key);
    bool End();

    // Puts every earlier commit on the disk; for a Save with nothing new to commit.
    bool Sync();

    // The file this connection has open, as its path named it when it was opened.
    Identity identity() const { return identity_; }
    // Copies the journal into the file this connection has open and empties it, wherever the
    // file now is, so that a file moved away holds every commit and the journal left under the
    // path holds none. Best effort: a failure leaves both as they were.
    void CheckpointIntoOpenFile();

    const std::string& LastError() const { return lastError_; }

  private:
    explicit SqliteFile(sqlite3* db);
    static OpenResult OpenNew(const std::filesystem::path& path, Values& values, Locks locks);
    bool HoldLocks();
    bool SetSynchronous(bool full);
    // Runs a statement that is not kept prepared, keeping its error.
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool Step(sqlite3_stmt* statement);
    bool Load(Values& values);

    sqlite3* db_ = nullptr;
    Identity identity_{};
    // The process that opened the connection: a child made by fork must not use it.
    pid_t owner_ = 0;
    bool wal_ = false;
    bool locksHeld_ = false;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    bool transactionFailed_ = false;
    bool unsyncedCommits_ = false;
    bool durableTransaction_ = false;
    bool synchronousKnown_ = false;
    bool synchronousFull_ = false;
    int lastCode_ = 0;
    std::string lastError_;
};

}  // namespace engine
