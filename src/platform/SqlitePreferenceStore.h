#pragma once
// The desktop preference store: one SQLite file. Reads come from a copy in memory; writes are kept
// until Flush, which commits them in one transaction with a full sync, so a process killed at any
// moment leaves every key at either its old or its new value.
#include <map>
#include <memory>
#include <set>

#include "platform/PreferenceStore.h"

struct sqlite3;

namespace platform {

class SqlitePreferenceStore : public PreferenceStore {
  public:
    // Opens or creates the file. A damaged file (empty, not a store, no table, failing its check or
    // a later save) is set aside as "<path>.damaged-N" and the store is made again from what could
    // still be read, with one logged error. Null (logged) only when no store can be made at all.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;

    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Flush() override;

    const std::string& Path() const { return mPath; }

  private:
    SqlitePreferenceStore(sqlite3* db, std::string path) : mDb(db), mPath(std::move(path)) {}
    // Reads every row it can; false when the table could not be read to its end.
    bool ReadAll();
    // Sets the damaged file aside, makes a new one and writes every value held in memory to it.
    bool Rebuild(const std::string& why);
    bool TryFlush(std::string& error, int& code);

    sqlite3* mDb;
    std::string mPath;
    std::map<std::string, std::string> mValues;
    std::set<std::string> mDirty;
    bool mFailing = false;  // the last flush failed: logged once until one succeeds
};

}  // namespace platform
