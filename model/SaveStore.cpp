// The encrypted save file (see SaveStore.h for keying and locking).
// Sections: keys and salts (and a key derived ahead); connections; create and check; reader;
// batch writer; background writer; file replacement and reading.
#define SQLITE_HAS_CODEC 1
#include "model/SaveStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

#ifndef ZQ_DB_PASSWORD
#error "ZQ_DB_PASSWORD (the database password build setting) is not defined"
#endif

namespace {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
// SQLCipher 3's defaults, which fix the file format.
constexpr int kKdfIterations = 64000;

using Salt = std::array<unsigned char, kSaltSize>;

std::string toHex(const unsigned char* data, size_t size) {
    static const char* const kDigits = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 15]);
    }
    return out;
}

// The salt of an existing file, or a fresh one for a file that is missing or still empty.
Salt saltOf(const std::string& path) {
    Salt salt{};
    std::ifstream in(path, std::ios::binary);
    if (in && in.read(reinterpret_cast<char*>(salt.data()), kSaltSize) && in.gcount() == kSaltSize) {
        return salt;
    }
    if (RAND_bytes(salt.data(), kSaltSize) != 1) {
        eng::log("SaveStore: no random salt available");
    }
    return salt;
}

// "x'<key><salt>'" for the password over this salt; derived once per process and salt. The
// derivation runs under the cache's lock, so a caller that comes while a worker derives the same
// key waits for the worker's result instead of deriving it a second time.
std::string rawKey(const std::string& password, const Salt& salt) {
    static auto* mutex = new std::mutex;
    static auto* cache = new std::map<std::pair<std::string, Salt>, std::string>;
    std::lock_guard<std::mutex> guard(*mutex);
    auto& entry = (*cache)[{password, salt}];
    if (entry.empty()) {
        unsigned char key[kKeySize];
        PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(), kSaltSize,
                               kKdfIterations, kKeySize, key);
        entry = "x'" + toHex(key, kKeySize) + toHex(salt.data(), kSaltSize) + "'";
    }
    return entry;
}

// Binds a text parameter; SQLite copies it, so the string may go away after the call.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool tableParamsReadable(const SaveStore::Connection& db) {
    sqlite3_stmt* stmt = nullptr;
    const bool prepared = sqlite3_prepare_v2(db.handle(), "SELECT key, value FROM params LIMIT 1", -1, &stmt,
                                             nullptr) == SQLITE_OK;
    const int rc = prepared ? sqlite3_step(stmt) : SQLITE_ERROR;
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

const std::string& SaveStore::password() {
    static const std::string value = ZQ_DB_PASSWORD;
    return value;
}

std::recursive_mutex& SaveStore::lock() {
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

namespace {

// Made once and never destroyed, so that no exit handler runs before it is joined.
std::thread& keyWorker() {
    static auto* worker = new std::thread;
    return *worker;
}

}  // namespace

void SaveStore::deriveKeyAhead(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) < kSaltSize || error) {
        return;
    }
    const Salt salt = saltOf(path);
    finishKeyAhead();
    try {
        keyWorker() = std::thread([salt, secret = password()] { rawKey(secret, salt); });
    } catch (const std::exception&) {
        // No thread: the first open derives the key itself.
    }
}

void SaveStore::finishKeyAhead() {
    if (keyWorker().joinable()) keyWorker().join();
}

// ---- connections ----

SaveStore::Connection::~Connection() {
    if (db_) sqlite3_close(db_);
}

SaveStore::Connection& SaveStore::Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

bool SaveStore::Connection::exec(const char* sql, const char* what) const {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        eng::log("SaveStore: %s failed: %s", what, message ? message : sqlite3_errstr(rc));
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

SaveStore::Connection SaveStore::open(const std::string& path, const std::string& password, bool create) {
    std::error_code error;
    if (!create && !std::filesystem::exists(path, error)) return Connection();
    const std::string key = rawKey(password, saltOf(path));
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        sqlite3_key(db, key.data(), static_cast<int>(key.size())) != SQLITE_OK) {
        sqlite3_close(db);
        return Connection();
    }
    return Connection(db);
}

// ---- create and check ----

bool SaveStore::createFromScript(const std::string& path, const std::string& script) {
    const std::string building = path + ".new";
    // The writable folder does not exist yet on a first run.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::remove(building.c_str());
    bool made = false;
    {
        Connection db = open(building, password(), true);
        if (db.ok()) {
            // The script's own errors do not matter as long as the table ends up there.
            char* message = nullptr;
            sqlite3_exec(db.handle(), script.c_str(), nullptr, nullptr, &message);
            sqlite3_free(message);
            made = tableParamsReadable(db);
        }
    }
    std::lock_guard<std::recursive_mutex> guard(lock());
    // Whatever is at the target (a save the caller could not read) is kept, never renamed over.
    const bool occupied =
        std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
    if (made && occupied) {
        const std::string kept = moveAside(path);
        if (kept.empty())
            made = false;
        else
            eng::log("SaveStore: %s is not a sound save; it is kept as %s and a new game begins",
                     path.c_str(), kept.c_str());
    }
    if (!made || !replaceFile(building, path)) {
        std::remove(building.c_str());
        return false;
    }
    return true;
}

namespace {

// "ok" from PRAGMA integrity_check: every page, row and index of the file reads and agrees.
bool passesIntegrityCheck(const SaveStore::Connection& db) {
    sqlite3_stmt* stmt = nullptr;
    bool sound = false;
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sound = text && std::string(text) == "ok" && sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return sound;
}

// The table params has exactly the columns key and value.
bool hasSaveSchema(const SaveStore::Connection& db) {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> columns;
    // Its rows, in column order: cid, name, type, notnull, default, pk.
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA table_info(params)", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            columns.emplace_back(name ? name : "");
        }
    }
    sqlite3_finalize(stmt);
    return columns == std::vector<std::string>{"key", "value"};
}

// A save briefly locked by another reader is waited for rather than taken for damaged.
constexpr int kCheckBusyMs = 5000;

}  // namespace

bool SaveStore::isSoundSave(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    Connection db = open(path, password(), false);
    if (!db.ok()) return false;
    sqlite3_busy_timeout(db.handle(), kCheckBusyMs);
    return tableParamsReadable(db) && hasSaveSchema(db) && passesIntegrityCheck(db);
}

std::string SaveStore::moveAside(const std::string& path) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        auto taken = [&error](const std::string& name) {
            return std::filesystem::symlink_status(name, error).type() !=
                   std::filesystem::file_type::not_found;
        };
        if (taken(kept) || taken(kept + "-journal")) continue;
        std::filesystem::rename(path, kept, error);
        if (error) break;
        if (taken(path + "-journal")) std::filesystem::rename(path + "-journal", kept + "-journal", error);
        return kept;
    }
    eng::log("SaveStore: %s cannot be moved aside: %s", path.c_str(),
             error ? error.message().c_str() : "no free name");
    return "";
}

// ---- reader ----

SaveStore::Reader::Reader(const std::string& path)
    : guard_(lock()), connection_(open(path, password(), false)) {
    if (!connection_.ok()) return;
    sqlite3* db = connection_.handle();
    if (sqlite3_prepare_v2(db, "SELECT value FROM params WHERE key=?", -1, &select_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select_);
        select_ = nullptr;
        return;
    }
    sqlite3_prepare_v2(db, "INSERT INTO params (key,value) VALUES (?,?)", -1, &insert_, nullptr);
    // One transaction, so the inserts of a first load cost one commit instead of hundreds.
    inTransaction_ = connection_.exec("BEGIN", "load transaction");
}

SaveStore::Reader::~Reader() {
    sqlite3_finalize(select_);
    sqlite3_finalize(insert_);
    if (inTransaction_ && !connection_.exec("COMMIT", "load commit")) {
        connection_.exec("ROLLBACK", "load rollback");
    }
}

std::string SaveStore::Reader::get(const std::string& key, const std::string& defaultValue) {
    if (!select_) return "";
    bindText(select_, 1, key);
    std::string result;
    const int rc = sqlite3_step(select_);
    const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(select_, 0) : nullptr;
    if (text) {
        result = reinterpret_cast<const char*>(text);
    } else if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        result = defaultValue;
        if (insert_) {
            bindText(insert_, 1, key);
            bindText(insert_, 2, defaultValue);
            sqlite3_step(insert_);
            sqlite3_reset(insert_);
        }
    }
    sqlite3_reset(select_);
    return result;
}

// ---- batch writer ----

uint64_t SaveStore::nextSequence() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

bool SaveStore::writeBatch(const std::string& path, const std::vector<keyValue>& batch, uint64_t sequence) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    // Guarded by the lock: the number of the newest batch written to each file.
    static auto* newestWritten = new std::map<std::string, uint64_t>;
    if (sequence == 0) sequence = nextSequence();
    uint64_t& newest = (*newestWritten)[path];
    if (sequence < newest) {
        eng::log("SaveStore: an older save arrived after a newer one and was dropped");
        return false;
    }
    Connection db = open(path, password(), false);
    if (!db.ok()) {
        eng::log("SaveStore: save skipped, the database cannot be opened");
        return false;
    }
    // IMMEDIATE takes the write lock up front, so a locked file fails before anything changes.
    if (!db.exec("BEGIN IMMEDIATE", "save begin")) return false;
    sqlite3_stmt* update = nullptr;
    bool good = sqlite3_prepare_v2(db.handle(), "UPDATE params set value = ? where key = ?", -1, &update,
                                   nullptr) == SQLITE_OK;
    for (size_t i = 0; good && i < batch.size(); ++i) {
        const keyValue& row = batch[i];
        bindText(update, 1, row.value);
        bindText(update, 2, row.key);
        const int rc = sqlite3_step(update);
        if (rc != SQLITE_DONE) {
            eng::log("SaveStore: save of %s failed: %s", row.key.c_str(), sqlite3_errstr(rc));
            good = false;
        }
        sqlite3_reset(update);
    }
    if (!update) eng::log("SaveStore: save statement failed: %s", sqlite3_errmsg(db.handle()));
    sqlite3_finalize(update);
    if (good && db.exec("COMMIT", "save commit")) {
        newest = sequence;
        return true;
    }
    // A full disk or an I/O error can end the transaction inside SQLite already.
    if (!sqlite3_get_autocommit(db.handle())) db.exec("ROLLBACK", "save rollback");
    eng::log("SaveStore: save rolled back, the previous save stays");
    return false;
}

// ---- background writer ----
// The writer thread is detached and may still run while the process exits, so the state it
// touches (the pending count below, the lock, the key cache) is never destroyed.

namespace {
struct Pending {
    std::mutex mutex;
    std::condition_variable idle;
    int count = 0;
};
Pending& pending() {
    static auto* state = new Pending;
    return *state;
}

std::function<bool(std::function<void()>)>& threadStarter() {
    static auto* starter = new std::function<bool(std::function<void()>)>;
    return *starter;
}

// A detached thread running `work`; false when the platform refuses one.
bool startDetached(std::function<void()> work) {
    if (threadStarter()) return threadStarter()(std::move(work));
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::exception& error) {
        eng::log("SaveStore: the save thread could not start: %s", error.what());
        return false;
    }
}

void finishPending() {
    std::lock_guard<std::mutex> guard(pending().mutex);
    if (--pending().count == 0) pending().idle.notify_all();
}
}  // namespace

void SaveStore::setThreadStarter(std::function<bool(std::function<void()>)> starter) {
    threadStarter() = std::move(starter);
}

void SaveStore::writeBatchInBackground(const std::string& path, std::vector<keyValue> batch,
                                       uint64_t sequence) {
    {
        std::lock_guard<std::mutex> guard(pending().mutex);
        ++pending().count;
    }
    // Shared, so the rows are still here when the thread cannot start.
    auto rows = std::make_shared<const std::vector<keyValue>>(std::move(batch));
    if (startDetached([path, rows, sequence] {
            writeBatch(path, *rows, sequence);
            finishPending();
        })) {
        return;
    }
    finishPending();
    eng::log("SaveStore: the background save is written on this thread instead");
    writeBatch(path, *rows, sequence);
}

void SaveStore::waitForBackgroundWrites() {
    std::unique_lock<std::mutex> guard(pending().mutex);
    pending().idle.wait(guard, [] { return pending().count == 0; });
}

// ---- file replacement and reading ----

bool SaveStore::replaceFile(const std::string& replacement, const std::string& target) {
    std::error_code error;
    std::filesystem::remove(target + "-journal", error);
    if (error) {
        eng::log("SaveStore: stale journal cannot be removed: %s", error.message().c_str());
        return false;
    }
    std::filesystem::rename(replacement, target, error);
    if (error) {
        eng::log("SaveStore: file replacement failed: %s", error.message().c_str());
        return false;
    }
    return true;
}

bool SaveStore::readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    {
        // Opening rolls back a save that a crash interrupted, so the bytes are a consistent file.
        Connection db = open(path, password(), false);
        if (db.ok()) tableParamsReadable(db);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
