#include "engine/store/SqliteFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The kind column holds the index of the value's alternative in KeyValueStore::Value.
enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr int kOpenBusyTimeoutMs = 5000;
constexpr int kCommitBusyTimeoutMs = 250;

constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// Codes that say the file itself cannot serve as a store, as opposed to a passing condition
// (locked by another process, out of memory, disk full, a read error) that a later run may not
// meet. SQLITE_ERROR here comes from a file whose tables are not ours.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (code " + std::to_string(code) + ")";
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Reads one row's value; false when the row does not hold a value of its kind.
bool ReadValue(sqlite3_stmt* statement, KeyValueStore::Value& out) {
    const int type = sqlite3_column_type(statement, 2);
    switch (sqlite3_column_int64(statement, 1)) {
        case kInt: {
            if (type != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return false;
            }
            out = static_cast<int>(v);
            return true;
        }
        case kFloat:
            // SQLite keeps no NaN: binding one stores NULL.
            if (type == SQLITE_NULL) {
                out = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            out = static_cast<float>(sqlite3_column_double(statement, 2));
            return true;
        case kText:
            if (type == SQLITE_NULL) {
                out = std::string();
                return true;
            }
            if (type != SQLITE_BLOB && type != SQLITE_TEXT) return false;
            out = ColumnBytes(statement, 2);
            return true;
        default:
            return false;
    }
}

// What a row holds, by the value's own type, for a row whose kind does not fit its value (a row
// written by another hand): a text, an integer, a float, each kept exactly; a number beyond the
// kinds' range as its digits. Dropped, it would leave the key to the next write of a default.
KeyValueStore::Value HeldValue(sqlite3_stmt* statement) {
    switch (sqlite3_column_type(statement, 2)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                return static_cast<int>(v);
            }
            return std::to_string(v);
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(statement, 2);
            const float f = static_cast<float>(v);
            if (static_cast<double>(f) == v) return f;
            char text[32];
            return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
        }
        case SQLITE_NULL:
            return std::string();
        default:
            return ColumnBytes(statement, 2);
    }
}

// Runs a statement that may answer one text row (a pragma), returning that text.
int RunForText(sqlite3* db, const char* sql, std::string* answer) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (answer) *answer = ColumnBytes(statement, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// A frame's commit changes a key or two, and the journal takes whole pages: pages smaller than
// SQLite's default make each such commit write and checksum a quarter of the bytes, and grow the
// journal file by a quarter of a page of memory. The whole profile still fits in a few of them.
constexpr int kPageSize = 1024;
constexpr const char* kSetPageSize = "PRAGMA page_size=1024";

int PageSize(sqlite3* db) {
    std::string answer;
    if (RunForText(db, "PRAGMA page_size", &answer) != SQLITE_OK) return 0;
    return std::atoi(answer.c_str());
}

// Rewrites a store made with larger pages with small ones. The page size of a file in WAL mode
// cannot change, so the file leaves it for the rollback journal first (its caller sets WAL mode
// again); VACUUM then rewrites it in one transaction, so a kill or a failure leaves the file as
// it was, which serves as well, only slower.
void UseSmallPages(sqlite3* db, const std::filesystem::path& path) {
    std::string mode;
    int rc = RunForText(db, "PRAGMA journal_mode=DELETE", &mode);
    if (rc == SQLITE_OK && mode == "delete") rc = RunForText(db, kSetPageSize, nullptr);
    if (rc == SQLITE_OK && mode == "delete") rc = RunForText(db, "VACUUM", nullptr);
    if (rc != SQLITE_OK || PageSize(db) != kPageSize) {
        const std::string why =
            rc != SQLITE_OK ? Describe(db, rc) : "the journal stays \"" + mode + "\"";
        Log::Warning("store: kept the pages of " + path.string() + " as they are (" + why + ")");
    }
}

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The connections this process has open, by the file they have open.
std::map<SqliteFile::Identity, std::weak_ptr<SqliteFile>>& Registry() {
    static std::map<SqliteFile::Identity, std::weak_ptr<SqliteFile>> files;
    return files;
}

}  // namespace

SqliteFile::Identity SqliteFile::IdentityAt(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {0, 0};
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

SqliteFile::SqliteFile(sqlite3* db) : db_(db), owner_(getpid()) {}

SqliteFile::~SqliteFile() {
    {
        std::lock_guard<std::mutex> guard(RegistryMutex());
        auto it = Registry().find(identity_);
        if (it != Registry().end() && it->second.expired()) Registry().erase(it);
    }
    for (sqlite3_stmt* statement :
         {selectAll_, put_, remove_, clear_, begin_, commit_, rollback_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

SqliteFile::OpenResult SqliteFile::Open(const std::filesystem::path& path, Values& values,
                                        Locks locks) {
    const Identity identity = IdentityAt(path);
    std::shared_ptr<SqliteFile> shared;
    if (identity.second != 0) {
        std::lock_guard<std::mutex> guard(RegistryMutex());
        const auto it = Registry().find(identity);
        if (it != Registry().end()) shared = it->second.lock();
    }
    OpenResult result;
    if (shared && shared->owner_ == getpid()) {
        // The file is in use by a store of this process, so it is no damaged file: a failure
        // to read it now is a passing one.
        if ((locks == Locks::HeldWhileOpen && !shared->HoldLocks()) || !shared->Load(values)) {
            result.error = shared->lastError_;
            return result;
        }
        result.file = std::move(shared);
        result.status = OpenStatus::Ok;
        return result;
    }
    result = OpenNew(path, values, locks);
    if (result.file) {
        std::lock_guard<std::mutex> guard(RegistryMutex());
        Registry()[result.file->identity_] = result.file;
    }
    return result;
}

SqliteFile::OpenResult SqliteFile::OpenNew(const std::filesystem::path& path, Values& values,
                                           Locks locks) {
    OpenResult result;
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);

    // One thread uses the store, so the connection needs no locks of its own.
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, kFlags, nullptr);
    if (rc != SQLITE_OK) {
        // A file we may read and write that still does not open met a passing trouble (too
        // many open files, say); only a file in the way or one we may not use is set aside.
        const bool unusable =
            !std::filesystem::is_regular_file(path, ec) || access(path.c_str(), R_OK | W_OK) != 0;
        result.error = Describe(db, rc);
        result.status =
            existed && IsDamage(rc) && unusable ? OpenStatus::Damaged : OpenStatus::Failed;
        sqlite3_close_v2(db);
        return result;
    }
    std::shared_ptr<SqliteFile> file(new SqliteFile(db));
    // Opening may wait a while for another process (the other game on the same store) to
    // finish recovering or checkpointing; a commit waits less, since a failed commit keeps its
    // changes for the next frame.
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    auto fail = [&](int code, std::string error) {
        result.error = std::move(error);
        result.status = IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Failed;
        return std::move(result);
    };

    // Look before writing anything, so that a file set aside is left as it was found.
    std::string answer;
    rc = RunForText(db, "PRAGMA quick_check", &answer);
    if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    if (answer != "ok") {
        for (char& c : answer) {
            if (c == '\n') c = ' ';
        }
        return fail(SQLITE_CORRUPT, "integrity check: " + answer);
    }
    rc = RunForText(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &answer);
    if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    const bool hasTable = answer != "0";
    if (hasTable && !file->Prepare(kSelectAll, &file->selectAll_)) {
        return fail(file->lastCode_, file->lastError_);
    }

    // Only while no other process may use the file may it be rewritten.
    if (!hasTable) {
        rc = RunForText(db, kSetPageSize, nullptr);
        if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    } else if (locks == Locks::HeldWhileOpen && PageSize(db) > kPageSize) {
        UseSmallPages(db, path);
    }

    // The write-ahead journal lets a commit append a few pages and sync once. Where the file
    // system cannot have it, the rollback journal keeps commits just as whole, only slower.
    rc = RunForText(db, "PRAGMA journal_mode=WAL", &answer);
    if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    file->wal_ = answer == "wal";
    if (!file->wal_) {
        Log::Warning("store: " + path.string() + " cannot use a write-ahead journal; using \"" +
                     answer + "\"");
    }
    // A commit of the whole profile fits in a few pages; keep a grown journal from staying big.
    rc = RunForText(db, "PRAGMA journal_size_limit=1048576", nullptr);
    if (rc == SQLITE_OK && !hasTable) rc = RunForText(db, kCreateTable, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    const bool prepared =
        (hasTable || file->Prepare(kSelectAll, &file->selectAll_)) &&
        file->Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                      &file->put_) &&
        file->Prepare("DELETE FROM prefs WHERE key = ?1", &file->remove_) &&
        file->Prepare("DELETE FROM prefs", &file->clear_) &&
        file->Prepare("BEGIN IMMEDIATE", &file->begin_) &&
        file->Prepare("COMMIT", &file->commit_) && file->Prepare("ROLLBACK", &file->rollback_);
    if (!prepared) return fail(file->lastCode_, file->lastError_);
    if (!file->SetSynchronous(false)) return fail(file->lastCode_, file->lastError_);
    if (!file->Load(values)) return fail(file->lastCode_, file->lastError_);
    if (locks == Locks::HeldWhileOpen && !file->HoldLocks()) {
        return fail(file->lastCode_, file->lastError_);
    }
    file->identity_ = IdentityAt(path);

    sqlite3_busy_timeout(db, kCommitBusyTimeoutMs);
    result.file = std::move(file);
    result.status = OpenStatus::Ok;
    return result;
}

bool SqliteFile::HoldLocks() {
    if (!wal_ || locksHeld_) return true;
    // Asked for after the file was read, the locks are first taken by the next commit: opening
    // still reads a file another connection is writing, and the commits wait for it and fail
    // and are tried again like any commit that finds the file busy. From then on SQLite skips
    // the locks of the shared index, which it keeps in the -shm file as before.
    if (!Exec("PRAGMA locking_mode=EXCLUSIVE")) return false;
    locksHeld_ = true;
    return true;
}

bool SqliteFile::SetSynchronous(bool full) {
    if (synchronousKnown_ && full == synchronousFull_) return true;
    // In WAL mode FULL syncs the journal at every commit; NORMAL only at checkpoints, which
    // still keeps every commit whole and survives a crash of the process, though not a power
    // cut. The setting takes effect when the pragma is compiled, so it is not a prepared
    // statement.
    if (!Exec(full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL")) {
        synchronousKnown_ = false;
        return false;
    }
    synchronousKnown_ = true;
    synchronousFull_ = full;
    return true;
}

bool SqliteFile::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastCode_ = rc;
    lastError_ = Describe(db_, rc);
    return false;
}

bool SqliteFile::Prepare(const char* sql, sqlite3_stmt** statement) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc == SQLITE_OK) return true;
    lastCode_ = rc;
    lastError_ = Describe(db_, rc);
    return false;
}

bool SqliteFile::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        lastCode_ = rc;
        lastError_ = Describe(db_, rc);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteFile::Load(Values& values) {
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        std::string key = ColumnBytes(selectAll_, 0);
        KeyValueStore::Value value;
        if (!ReadValue(selectAll_, value)) {
            value = HeldValue(selectAll_);
            Log::Warning("store: key \"" + LogText(key) + "\" is stored as kind " +
                         std::to_string(sqlite3_column_int64(selectAll_, 1)) + " but holds " +
                         KeyValueStore::KindName(value) + "; read as what it holds");
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        lastCode_ = rc;
        lastError_ = Describe(db_, rc);
    }
    sqlite3_reset(selectAll_);
    return rc == SQLITE_DONE;
}

void SqliteFile::Begin(bool durable) {
    durableTransaction_ = durable;
    transactionFailed_ = !SetSynchronous(durable) || !Step(begin_);
}

void SqliteFile::Clear() {
    if (!transactionFailed_) transactionFailed_ = !Step(clear_);
}

void SqliteFile::Put(std::string_view key, const KeyValueStore::Value& value) {
    if (transactionFailed_) return;
    sqlite3_bind_text(put_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(put_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(put_, 3, *f);
    } else {
        // A blob keeps the bytes exactly; std::string's data is never null, so an empty text
        // stays an empty blob rather than NULL.
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_blob(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    transactionFailed_ = !Step(put_);
}

void SqliteFile::Remove(std::string_view key) {
    if (transactionFailed_) return;
    sqlite3_bind_text(remove_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_STATIC);
    transactionFailed_ = !Step(remove_);
}

bool SqliteFile::End() {
    if (!transactionFailed_ && Step(commit_)) {
        unsyncedCommits_ = !durableTransaction_;
        return true;
    }
    // Keep the error of the failed step; the rollback's own outcome adds nothing.
    const std::string error = lastError_;
    const int code = lastCode_;
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    lastError_ = error;
    lastCode_ = code;
    return false;
}

bool SqliteFile::Sync() {
    if (!unsyncedCommits_) return true;
    // A checkpoint syncs the journal before it copies it into the database.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastCode_ = rc;
        lastError_ = Describe(db_, rc);
        return false;
    }
    unsyncedCommits_ = false;
    return true;
}

void SqliteFile::CheckpointIntoOpenFile() {
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace engine
