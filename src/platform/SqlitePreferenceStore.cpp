#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace platform {

using engine::Log;

namespace {

// Runs statements that take no parameters; logs and answers false on failure.
bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Errorf("PreferenceStore ", sql, " failed: ", message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        Log::Errorf("PreferenceStore cannot open ", path, ": ", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync: a commit is on disk when Flush returns, and a torn write is rolled back
    // on the next open.
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=FULL") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path));
    if (!store->ReadAll()) return nullptr;
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!mDirty.empty()) Flush();
    sqlite3_close(mDb);
}

bool SqlitePreferenceStore::ReadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(mDb, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Errorf("PreferenceStore cannot read ", mPath, ": ", sqlite3_errmsg(mDb));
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
    if (rc != SQLITE_DONE) {
        Log::Errorf("PreferenceStore cannot read ", mPath, ": ", sqlite3_errmsg(mDb));
        return false;
    }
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

void SqlitePreferenceStore::Flush() {
    if (mDirty.empty()) return;
    if (!Exec(mDb, "BEGIN IMMEDIATE")) return;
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
    if (ok && Exec(mDb, "COMMIT")) {
        mDirty.clear();
        return;
    }
    // The writes stay pending in memory and go out with the next flush.
    Log::Errorf("PreferenceStore flush to ", mPath, " failed: ", sqlite3_errmsg(mDb));
    Exec(mDb, "ROLLBACK");
}

}  // namespace platform
