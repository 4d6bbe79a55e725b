#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a KeyValueStore: one table of (key, kind, value) rows in WAL mode, with
// every statement prepared once and fed through bound parameters. Used only by KeyValueStore.
class SqliteFile {
  public:
    using Values = std::map<std::string, KeyValueStore::Value, std::less<>>;

    enum class OpenStatus {
        Ok,
        Damaged,  // the file is there but cannot be used as a store: move it aside
        Failed,   // anything else (locked, out of memory, disk error): leave the file alone
    };
    struct OpenResult {
        std::unique_ptr<SqliteFile> file;  // set when status is Ok
        OpenStatus status = OpenStatus::Failed;
        std::string error;
    };

    // Opens or creates `path` and reads every row into `values`. Rows that cannot be read as a
    // value are logged and skipped.
    static OpenResult Open(const std::filesystem::path& path, Values& values);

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

    // Whether the path no longer names the file this connection has open: the file or its
    // folder was deleted, moved or replaced since it was opened.
    bool HasMoved() const;
    // Copies the journal into the file this connection has open and empties it, wherever the
    // file now is, so that a file moved away holds every commit and the journal left under the
    // path holds none. Best effort: a failure leaves both as they were.
    void CheckpointIntoOpenFile();

    const std::string& LastError() const { return lastError_; }

  private:
    explicit SqliteFile(sqlite3* db);
    bool SetSynchronous(bool full);
    bool Prepare(const char* sql, sqlite3_stmt** statement);
    bool Step(sqlite3_stmt* statement);
    bool Load(Values& values);

    sqlite3* db_ = nullptr;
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
