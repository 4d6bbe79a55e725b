#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace zorvan_test {

// Runs `sql` on the store file at `path` through a connection of its own, for rows the game never
// writes (a value under another kind, say); SQLite's error, or empty when it ran.
inline std::string RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
    } else if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return error;
}

}  // namespace zorvan_test
