// The encrypted SQLite file behind the model: keyed connections, the create script, reads that
// add missing keys, the batched save transaction, the background writer and the file swap of a
// cloud restore. Nothing here knows the model's fields; DataManager builds the rows.
//
// Keying. SQLCipher's own key derivation (PBKDF2-HMAC-SHA1, 64,000 rounds) costs tens of
// milliseconds per keyed open. Every connection is therefore keyed with the raw key and salt
// ("x'<64 hex key><32 hex salt>'"), where the key is that same PBKDF2 of the password over the
// file's salt (its first 16 bytes), derived once per process and salt (at start-up on a worker
// thread, see deriveKeyAhead). The file format is exactly what keying with the password itself
// produces, so either way opens the other's files.
//
// Locking. One process-wide lock serialises every read, every write and the replacement of the
// file. It is recursive so that a restore can hold it across the swap and the reload.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "model/keyValue.h"

struct sqlite3;
struct sqlite3_stmt;

class SaveStore {
public:
    // The database password: a build setting (ZQ_DB_PASSWORD), 13 letters and digits.
    static const std::string& password();
    static std::recursive_mutex& lock();

    // An open, keyed connection; closed by the destructor.
    class Connection {
    public:
        Connection() = default;
        explicit Connection(sqlite3* db) : db_(db) {}
        ~Connection();
        Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
        Connection& operator=(Connection&& other) noexcept;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        bool ok() const { return db_ != nullptr; }
        sqlite3* handle() const { return db_; }
        // Runs SQL; false (logged with `what`) on failure.
        bool exec(const char* sql, const char* what) const;

    private:
        sqlite3* db_ = nullptr;
    };

    // Starts deriving the key of the existing file at `path` on a worker thread, so that the
    // process's first open of it (which would otherwise wait the whole derivation) waits only
    // for what is left. A missing file (a first run) has no salt yet and starts nothing. The
    // worker only computes and hands the key back through the key cache.
    static void deriveKeyAhead(const std::string& path);
    // Waits for the worker deriveKeyAhead started, if any: the crypto library it runs in is torn
    // down when the process exits.
    static void finishKeyAhead();

    // Opens and keys a file. Without `create` a missing file is not made (a read or a save must
    // never leave an empty database in place of the real one). Not ok() when it cannot be opened.
    static Connection open(const std::string& path, const std::string& password, bool create);

    // Makes the database from the script text: built beside the target and renamed into place
    // only when it holds the table params. A file already at the target is first moved aside
    // (see moveAside) and kept. False (logged) otherwise; no new file is left behind.
    static bool createFromScript(const std::string& path, const std::string& script);

    // The one check of a save file, for the load, the backup and the restore alike: it opens with
    // the game's password, passes SQLite's integrity check and holds the table params with the
    // two columns key and value and nothing else (any other column would refuse the rows the
    // game adds). A file that fails is damaged, from another build or not a save at all.
    static bool isSoundSave(const std::string& path);

    // Renames the file (and its rollback journal, which may still be needed to read it) to the
    // first free name "<path>.damaged", "<path>.damaged-2", …, never over an existing file.
    // The new name, or "" (logged) when it cannot be moved.
    static std::string moveAside(const std::string& path);

    // One connection and one transaction for a whole load: each get() is
    // "SELECT value FROM params WHERE key=?"; a missing row is inserted with the default.
    // Holds the lock for its lifetime. A file that cannot be read answers "" for every key.
    class Reader {
    public:
        explicit Reader(const std::string& path);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        std::string get(const std::string& key, const std::string& defaultValue);
        bool ok() const { return select_ != nullptr; }

    private:
        std::lock_guard<std::recursive_mutex> guard_;
        Connection connection_;
        sqlite3_stmt* select_ = nullptr;
        sqlite3_stmt* insert_ = nullptr;
        bool inTransaction_ = false;
    };

    // Batches are numbered in the order they are built (main thread). A batch that reaches the
    // lock after a later one has been written is dropped, so a slow background write can never
    // put an older state over a newer save.
    static uint64_t nextSequence();

    // Writes the rows with "UPDATE params set value = ? where key = ?" in one transaction, under
    // the lock. Any failure rolls the whole batch back (the previous save stays) and is logged.
    // Without a sequence number the batch counts as the newest.
    static bool writeBatch(const std::string& path, const std::vector<keyValue>& batch,
                           uint64_t sequence = 0);

    // Hands the batch to a worker thread that only writes it. When no thread can be started the
    // batch is written at once on the calling thread instead (logged), so the save still lands.
    static void writeBatchInBackground(const std::string& path, std::vector<keyValue> batch,
                                       uint64_t sequence);
    static void waitForBackgroundWrites();
    // Tests: start the workers through `starter` (false = no thread could be started) instead of
    // a detached std::thread; an empty function restores the real one.
    static void setThreadStarter(std::function<bool(std::function<void()>)> starter);

    // Replaces `target` by `replacement` (same folder) atomically; a stale rollback journal of
    // the target is removed first so that it cannot be played back into the new file. The
    // caller holds the lock.
    static bool replaceFile(const std::string& replacement, const std::string& target);

    // The whole file, read under the lock after any interrupted save has been rolled back.
    static bool readFile(const std::string& path, std::vector<unsigned char>& out);
};
