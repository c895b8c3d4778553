#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

using engine::Log;
namespace fs = std::filesystem;

namespace {

// Runs statements that take no parameters. On failure the message goes to `error` when given,
// else to the log.
bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::string text = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    if (error) {
        *error = text;
    } else {
        Log::Errorf("PreferenceStore ", text);
    }
    return false;
}

// Whether a failure comes from what the file holds rather than from the disk, a lock or memory:
// besides corruption codes, a plain error from the file's own schema (a format no reader knows,
// a table of records with other columns) fails every later save just the same.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return false;
        default:
            return true;
    }
}

// Opens the file and makes sure the table is there; null with the reason in `error`.
sqlite3* OpenFile(const std::string& path, std::string& error, int& code) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync: a commit is on disk when Flush returns, and a torn write is rolled back
    // on the next open.
    if (!Exec(db, "PRAGMA journal_mode=WAL", &error) || !Exec(db, "PRAGMA synchronous=FULL", &error) ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
              &error)) {
        code = sqlite3_extended_errcode(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// What the file says of its table: found, missing, or an error code when it could not be asked.
enum class Table { Found, Missing, Unknown };
Table PrefsTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    Table answer = Table::Unknown;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                           &stmt, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) answer = Table::Found;
        if (rc == SQLITE_DONE) answer = Table::Missing;
    }
    sqlite3_finalize(stmt);
    return answer;
}

// "ok" when the table of records takes the store's reads and writes, else why not.
std::string ShapeProblem(sqlite3* db) {
    for (const char* sql :
         {"SELECT key, value FROM prefs", "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"}) {
        sqlite3_stmt* stmt = nullptr;
        const bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
        sqlite3_finalize(stmt);
        if (!ok) return std::string("the table of records: ") + sqlite3_errmsg(db);
    }
    return "ok";
}

// "ok", or what the check found first.
std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string result = "check failed";
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = text ? text : "";
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return result;
}

// A new store is made aside, with its table, and renamed into place: a store file without its table
// is then always damage, never a first start killed half-way.
bool CreateStore(const std::string& path, std::string& error) {
    const std::string fresh = path + ".new";
    std::error_code ignored;
    fs::remove(fresh, ignored);
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        Exec(db, "PRAGMA synchronous=FULL", &error) &&
        Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
             &error);
    if (!ok && error.empty()) error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    std::error_code renameError;
    if (ok) fs::rename(fresh, path, renameError);
    if (renameError) error = renameError.message();
    if (!ok || renameError) fs::remove(fresh, ignored);
    return ok && !renameError;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    std::error_code ignored;
    bool existed = fs::exists(path, ignored);
    if (!existed) {
        std::string error;
        if (!CreateStore(path, error)) {
            Log::Errorf("PreferenceStore cannot create ", path, ": ", error);
            return nullptr;
        }
        existed = true;
    }
    // A store file always holds its table once made: an empty file or one without the table was cut
    // short or overwritten, and starting anew in it would hide that every record was lost.
    std::string damage;
    if (existed && fs::file_size(path, ignored) == 0) damage = "the file is empty";

    std::string error;
    int code = SQLITE_OK;
    sqlite3* db = nullptr;
    if (damage.empty()) {
        // The table check comes before the open creates it.
        sqlite3* probe = nullptr;
        if (existed && sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            const Table table = PrefsTable(probe);
            if (table == Table::Missing) damage = "the file holds no table of records";
            if (table == Table::Unknown && IsDamage(sqlite3_extended_errcode(probe)))
                damage = std::string("not a store: ") + sqlite3_errmsg(probe);
        }
        sqlite3_close(probe);
    }
    if (damage.empty()) {
        db = OpenFile(path, error, code);
        if (!db && IsDamage(code)) damage = "not a store: " + error;
        // A header that forbids writing fails already on switching the journal mode, when the file is
        // out of it; a store whose file and folder the disk lets us write is then damaged, not locked out.
        const fs::path folder = fs::path(path).parent_path();
        if (!db && damage.empty() && (code & 0xff) == SQLITE_READONLY && access(path.c_str(), W_OK) == 0 &&
            access(folder.empty() ? "." : folder.c_str(), W_OK) == 0)
            damage = "the file's header forbids writing";
        if (!db && damage.empty()) {
            Log::Errorf("PreferenceStore cannot open ", path, ": ", error);
            return nullptr;
        }
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    if (db) {
        store->ReadAll();
        std::string check = QuickCheck(db);
        if (check == "ok") check = ShapeProblem(db);
        // A header that forbids writing (a changed version byte) in a file the disk lets us write.
        if (check == "ok" && sqlite3_db_readonly(db, "main") == 1 && access(path.c_str(), W_OK) == 0)
            check = "the file's header forbids writing";
        if (check != "ok") damage = "damaged: " + check;
    }
    if (!damage.empty() && !store->Rebuild(damage)) return nullptr;
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!mDirty.empty()) Flush();
    sqlite3_close(mDb);
}

bool SqlitePreferenceStore::ReadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(stmt, column));
        };
        mValues[text(0)] = text(1);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::Rebuild(const std::string& why) {
    sqlite3_close(mDb);
    mDb = nullptr;
    // Kept for whoever wants to look; never opened again. The journal files go with it, so they
    // are not replayed into the new store.
    std::string aside;
    std::error_code error;
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n)
        aside = mPath + ".damaged-" + std::to_string(n);
    fs::rename(mPath, aside, error);
    if (error) {
        Log::Errorf("PreferenceStore ", mPath, " is damaged (", why,
                    ") and cannot be set aside: ", error.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(mPath + suffix, ignored)) fs::rename(mPath + suffix, aside + suffix, ignored);
    }
    std::string openError;
    int code = SQLITE_OK;
    if (CreateStore(mPath, openError)) mDb = OpenFile(mPath, openError, code);
    if (!mDb) {
        Log::Errorf("PreferenceStore ", mPath, " is damaged (", why, "), set aside as ", aside,
                    "; a new store cannot be made: ", openError);
        return false;
    }
    for (const auto& [key, value] : mValues) mDirty.insert(key);
    Log::Errorf("PreferenceStore ", mPath, " is damaged (", why, "), set aside as ", aside, "; rebuilt from ",
                mValues.size(), " readable records");
    mFailing = false;
    Flush();
    return true;
}

std::string SqlitePreferenceStore::GetString(const std::string& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? std::string() : it->second;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return mValues.count(key) != 0;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    mValues[key] = value;
    mDirty.insert(key);
}

bool SqlitePreferenceStore::TryFlush(std::string& error, int& code) {
    if (!mDb) {
        error = "no open store";
        code = SQLITE_CANTOPEN;
        return false;
    }
    if (!Exec(mDb, "BEGIN IMMEDIATE", &error)) {
        code = sqlite3_extended_errcode(mDb);
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(mDb, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &stmt,
                                 nullptr) == SQLITE_OK;
    for (auto it = mDirty.begin(); ok && it != mDirty.end(); ++it) {
        const std::string& value = mValues[*it];
        sqlite3_bind_text(stmt, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (ok && Exec(mDb, "COMMIT", &error)) return true;
    code = sqlite3_extended_errcode(mDb);
    if (ok) {
        error = "COMMIT: " + error;
    } else {
        error = sqlite3_errmsg(mDb);
    }
    std::string ignored;
    Exec(mDb, "ROLLBACK", &ignored);
    return false;
}

void SqlitePreferenceStore::Flush() {
    if (mDirty.empty()) return;
    std::string error;
    int code = SQLITE_OK;
    bool ok = TryFlush(error, code);
    if (!ok && IsDamage(code) && Rebuild(error)) return;  // Rebuild saves everything again
    if (ok) {
        mDirty.clear();
        if (mFailing) Log::Infof("PreferenceStore saving to ", mPath, " works again");
        mFailing = false;
        return;
    }
    // The writes stay pending in memory and go out with the next flush. A full disk fails every
    // save until space comes back: one line for the first failure.
    if (!mFailing)
        Log::Errorf("PreferenceStore flush to ", mPath, " failed: ", error, " (kept in memory, retried)");
    mFailing = true;
}

}  // namespace platform
