// Prints every saved value of a save file, one "key=value" line each in key order, as the next
// start of the game would find them: the file is opened and keyed by the model's save store
// (which rolls back a save that a crash interrupted) and checked before it is read. Nothing is
// written. For scripts/crash-check, which compares the saves before and after a kill.
//
//   save_values FILE
//
// Exit codes: 0 read; 3 no file; 4 the file does not open as a sound save; 5 the file is locked
// by a save in progress (read again later).
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/SaveStore.h"

namespace {

constexpr int kRead = 0, kNoFile = 3, kUnsound = 4, kLocked = 5;

bool busy(int rc) {
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: save_values FILE\n", stderr);
        return 2;
    }
    const std::string path = argv[1];
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::printf("no file %s\n", path.c_str());
        return kNoFile;
    }
    SaveStore::Connection db = SaveStore::open(path, SaveStore::password(), false);
    if (!db.ok()) {
        std::printf("%s does not open\n", path.c_str());
        return kUnsound;
    }
    // One read transaction: the check and the rows see the same committed save.
    if (!db.exec("BEGIN", "read transaction")) return kUnsound;
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), "PRAGMA quick_check", -1, &check, nullptr);
    rc = rc == SQLITE_OK ? sqlite3_step(check) : rc;
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool sound = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    if (busy(rc)) return kLocked;
    if (!sound) {
        std::printf("%s fails its check: %s\n", path.c_str(),
                    verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errstr(rc));
        return kUnsound;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM params ORDER BY key", -1, &rows, nullptr) !=
        SQLITE_OK) {
        std::printf("%s holds no table params: %s\n", path.c_str(), sqlite3_errmsg(db.handle()));
        return kUnsound;
    }
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(rows, 0);
        const unsigned char* value = sqlite3_column_text(rows, 1);
        std::printf("%s=%s\n", key ? reinterpret_cast<const char*>(key) : "",
                    value ? reinterpret_cast<const char*>(value) : "");
    }
    sqlite3_finalize(rows);
    if (busy(rc)) return kLocked;
    if (rc != SQLITE_DONE) {
        std::printf("%s cannot be read: %s\n", path.c_str(), sqlite3_errstr(rc));
        return kUnsound;
    }
    return kRead;
}
