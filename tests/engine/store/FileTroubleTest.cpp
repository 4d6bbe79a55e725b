/*
 * Puts the store in front of files that are broken, odd, old-fashioned or locked, and checks what
 * it reads, what it moves aside and what it logs. In most tests a file is prepared with raw bytes,
 * SQL or a store that is closed again, and only then opened by the store under test; the
 * write-failure test instead keeps a second connection's transaction open beside a live store.
 * Each log capture starts just before the step it judges, so its counts leave out the preparation.
 * Opening the folder a second time shows what really reached the file.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/support/FileText.h"
#include "tests/support/StoreRows.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using zorvan_test::ReadFile;

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the caller goes on. Whatever the file held before is truncated.
    std::ofstream(path, std::ios::binary) << bytes;
}

void RunSql(const fs::path& path, const char* sql) {
    EXPECT_EQ(zorvan_test::RunSql(path, sql), "");
}

// Files set aside next to the store under a "profile.sqlite.damaged-" name.
std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Journals are skipped so that one moved database counts once, even when its "-wal" and
        // "-shm" files went along with it.
        if (name.starts_with("profile.sqlite.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// One way to spoil a store. `make` gets the path of the database file, not of its folder, and runs
// before the test itself has opened a store there, so it has to create whatever it wants to
// damage.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

const Damage kDamages[] = {
    {"not a database",
     [](const fs::path& file) { WriteFile(file, "1-0-0-0-4\nZorvan_Coin=200\n"); }},
    {"truncated",
     [](const fs::path& file) {
         {
             // The inner block closes the store before the file is cut, which commits the writes.
             // The 400 texts of 300 characters come to 120,000 bytes, so keeping a third of the
             // file loses pages that its remaining part still refers to.
             auto store = KeyValueStore::Open(file.parent_path());
             for (int i = 0; i < 400; ++i) {
                 store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
             }
         }
         fs::resize_file(file, fs::file_size(file) / 3);
     }},
    {"overwritten pages",
     [](const fs::path& file) {
         {
             auto store = KeyValueStore::Open(file.parent_path());
             for (int i = 0; i < 400; ++i)
                 store->SetInt("key" + std::to_string(i), i);
         }
         std::string bytes = ReadFile(file);
         // Starting at 4096 leaves the beginning of the file intact, so it still looks like a
         // database and the damage shows only further in. Each seventh byte becomes the low eight
         // bits of its own offset: 0 at 4096, 7 at 4103.
         for (size_t i = 4096; i < bytes.size(); i += 7)
             bytes[i] = static_cast<char>(i);
         WriteFile(file, bytes);
     }},
    {"another program's tables",
     [](const fs::path& file) {
         // This is a sound SQLite file, so only the columns give it away: its `prefs` has neither
         // a key, a kind nor a value.
         RunSql(file, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x');");
     }},
    {"a folder in its place", [](const fs::path& file) { fs::create_directory(file); }},
};

TEST(KeyValueStoreDamage, AnUnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const fs::path file = folder.Path() / KeyValueStore::kFileName;
        damage.make(file);
        // The folder case has no bytes to read, so the comparison further down is made for the
        // four file cases only.
        const bool was_file = fs::is_regular_file(file);
        const std::string damaged_bytes = was_file ? ReadFile(file) : "";

        // Made after the damage, because two of the makers open stores of their own.
        LogCapture log;
        {
            auto store = KeyValueStore::Open(folder.Path());
            ASSERT_TRUE(store);
            // The truncated and overwritten files both held "key1" once; the new store must not
            // have salvaged part of them.
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("fresh", 1);
        }
        EXPECT_TRUE(log.Contains("moved it to"))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);

        const std::vector<fs::path> aside = SetAside(folder.Path());
        ASSERT_EQ(aside.size(), 1u);
        if (was_file) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print two binary files.
            EXPECT_TRUE(ReadFile(aside[0]) == damaged_bytes) << "the set-aside file was changed";
        }
        auto reopened = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetInt("fresh"), 1);
        EXPECT_EQ(SetAside(folder.Path()).size(), 1u) << "a sound file was moved aside";
    }
}

// To SQLite a file of zero bytes is a database without tables, so the store uses it in place
// instead of treating it as damage.
TEST(KeyValueStoreDamage, AnEmptyFileIsAnEmptyStore) {
    TempFolder folder;
    WriteFile(folder.Path() / KeyValueStore::kFileName, "");
    LogCapture log;
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(SetAside(folder.Path()).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A row whose value is not of the kind it names, as another program or a hand may leave it, is
// read as what it holds: kept, never dropped for the next write of a default to replace.
TEST(KeyValueStoreDamage, AValueUnlikeItsRowsKindIsReadAsWhatItHolds) {
    TempFolder folder;
    const fs::path file = folder.Path() / KeyValueStore::kFileName;
    {
        // This store makes the table the SQL below fills, and is closed first so that it no longer
        // holds the file.
        auto store = KeyValueStore::Open(folder.Path());
        store->SetInt("good", 5);
        store->SetInt("levelId", 1);
    }
    RunSql(file,
           "UPDATE prefs SET value = '30' WHERE key = 'levelId';"
           "INSERT INTO prefs VALUES('Zorvan_UserData', 1, '5-0-0-100-4');"
           "INSERT INTO prefs VALUES('planeInfo', 0, '3-3-0-0');"
           "INSERT INTO prefs VALUES('unknown kind', 9, 'x');"
           "INSERT INTO prefs VALUES('blob', 0, x'00ff');"
           "INSERT INTO prefs VALUES('a count', 2, 12);"
           "INSERT INTO prefs VALUES('too big', 0, 5000000000);"
           "INSERT INTO prefs VALUES('a distance', 0, 2.5);"
           "INSERT INTO prefs VALUES('a double', 0, 0.1);"
           "INSERT INTO prefs VALUES('nothing', 0, NULL);");
    LogCapture log;
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_EQ(store->GetInt("levelId"), 30);
    EXPECT_EQ(store->GetString("Zorvan_UserData"), "5-0-0-100-4");
    EXPECT_EQ(store->GetString("planeInfo"), "3-3-0-0");
    EXPECT_EQ(store->GetString("unknown kind"), "x");
    // The length is given because the first of the two bytes is a NUL, which would otherwise end
    // the text at once.
    EXPECT_EQ(store->GetString("blob"), std::string("\0\xff", 2));
    EXPECT_EQ(store->FindInt("a count"), 12);
    // Beyond an integer, the number is kept exactly as its digits.
    EXPECT_EQ(store->FindInt("too big"), std::nullopt);
    EXPECT_EQ(store->ValueText("too big"), "5000000000");
    EXPECT_EQ(store->FindFloat("a distance"), 2.5f);
    // No float equals the double 0.1, so its digits are compared instead of a converted number.
    EXPECT_EQ(store->ValueText("a double"), "0.1");
    // The row exists, so its NULL reads as an empty text and the caller's "?" is not used.
    EXPECT_EQ(store->GetString("nothing", "?"), "");
    EXPECT_TRUE(log.Contains("\"Zorvan_UserData\" is stored as kind 1 but holds a text"));
    EXPECT_TRUE(SetAside(folder.Path()).empty());

    // A new write replaces the row with one of its own kind.
    store->SetInt("too big", 2);
    store->Save();
    EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetInt("too big"), 2);
}

// What a pragma answers through a connection of its own.
std::string Pragma(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer;
    sqlite3_stmt* statement = nullptr;
    // A step that fails ends the chain and leaves the answer empty, which no caller expects.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before the statement is finalized.
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The statement goes first, since sqlite3_close refuses a connection with unfinalized
    // statements. Both calls accept null, so they also serve when opening or preparing failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

// Stores made before their pages were small are rewritten with small ones, losing nothing.
TEST(KeyValueStorePages, AStoreWithLargePagesIsRewrittenWithSmallOnesAndKeepsEveryValue) {
    TempFolder folder;
    const fs::path file = folder.Path() / KeyValueStore::kFileName;
    // The page size has to be set before WAL mode and before the first table, because SQLite will
    // not change it afterwards in that mode.
    RunSql(file,
           "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
           "WITHOUT ROWID;"
           "INSERT INTO prefs VALUES('Zorvan_Coin', 2, '1500'), ('levelId', 0, 12),"
           "('cars', 2, hex(zeroblob(6000)));");
    // Without large pages to begin with, the rest would pass with no rewriting done.
    ASSERT_EQ(Pragma(file, "PRAGMA page_size"), "4096");
    {
        LogCapture log;
        auto store = KeyValueStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("Zorvan_Coin"), "1500");
        EXPECT_EQ(store->GetInt("levelId"), 12);
        // hex() gives two digits a byte, so 6000 zero bytes became 12,000 characters, a value
        // spread over several pages of either size.
        EXPECT_EQ(store->GetString("cars"), std::string(12000, '0'));
        store->SetInt("levelId", 13);
        store->CommitPending();
        EXPECT_FALSE(store->HasPending());
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
    // Asked once the store is closed. The journal mode is checked too, as a rewrite has to end in
    // WAL mode again.
    EXPECT_EQ(Pragma(file, "PRAGMA page_size"), "1024");
    EXPECT_EQ(Pragma(file, "PRAGMA journal_mode"), "wal");
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Zorvan_Coin"), "1500");
    EXPECT_EQ(store->GetInt("levelId"), 13);
    EXPECT_EQ(store->GetString("cars").size(), 12000u);
    EXPECT_TRUE(SetAside(folder.Path()).empty());
}

TEST(KeyValueStoreWriteFailure, ChangesStayPendingUntilACommitSucceeds) {
    TempFolder folder;
    auto store = KeyValueStore::Open(folder.Path());
    ASSERT_TRUE(store);
    // Another process holding the write lock makes commits fail for as long as it holds it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / KeyValueStore::kFileName).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store->SetString("Zorvan_Coin", "1500");
    // Both attempts fail against the lock, yet the value stays readable and pending, and only the
    // first failure is logged.
    store->CommitPending();
    store->Save();
    EXPECT_TRUE(store->HasPending());
    EXPECT_EQ(store->GetString("Zorvan_Coin"), "1500");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a lasting failure is logged once";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // No new Set is needed: the change kept from the failed attempts is what this commit writes.
    store->CommitPending();
    EXPECT_FALSE(store->HasPending());
    EXPECT_TRUE(log.Contains("works again"));
    EXPECT_EQ(KeyValueStore::Open(folder.Path())->GetString("Zorvan_Coin"), "1500");
}

}  // namespace
}  // namespace engine
