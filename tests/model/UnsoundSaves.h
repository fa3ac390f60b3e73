// Files at the save's place that are no sound save, made for real: each case names how it came
// about and holds the file's bytes.
#pragma once

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/SaveStore.h"

namespace unsound {

inline std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a database made by `sql`, keyed with `password` (none: plain SQLite).
inline std::string databaseOf(const std::string& folder, const std::string& password,
                              const std::string& sql) {
    const std::string path = folder + "made.sqlite";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    if (!password.empty()) {
        sqlite3_close(db);
        SaveStore::Connection keyed = SaveStore::open(path, password, true);
        keyed.exec(sql.c_str(), "unsound test file");
    } else {
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::string bytes = bytesOf(path);
    std::filesystem::remove(path);
    return bytes;
}

struct Case {
    const char* name;
    std::string bytes;
};

// `good` is the bytes of a sound save of several pages; `folder` a scratch folder.
inline std::vector<Case> cases(const std::string& good, const std::string& folder) {
    const std::string rows = "INSERT INTO params VALUES ('_diamond', '999');";
    std::string damaged = good;
    for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i)
        damaged[i] = static_cast<char>(~damaged[i]);
    return {
        {"zero-length", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"damaged page", damaged},
        {"garbage", std::string(4096, 'z')},
        {"other key", databaseOf(folder, "Other123Other",
                                 "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);" + rows)},
        {"plain SQLite",
         databaseOf(folder, "", "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT);" + rows)},
        {"no table params", databaseOf(folder, SaveStore::password(), "CREATE TABLE other (x);")},
        // Every row the game adds would be refused.
        {"wrong schema",
         databaseOf(folder, SaveStore::password(),
                    "CREATE TABLE params (key TEXT PRIMARY KEY, value TEXT, slot INTEGER NOT NULL);"
                    "INSERT INTO params VALUES ('_diamond', '999', 1);")},
    };
}

}  // namespace unsound
