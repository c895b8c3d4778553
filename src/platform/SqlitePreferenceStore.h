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
    // Opens or creates the file; nullptr (with a logged error) when it cannot be read as a store.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;

    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Flush() override;

    const std::string& Path() const { return mPath; }

  private:
    SqlitePreferenceStore(sqlite3* db, std::string path) : mDb(db), mPath(std::move(path)) {}
    bool ReadAll();

    sqlite3* mDb;
    std::string mPath;
    std::map<std::string, std::string> mValues;
    std::set<std::string> mDirty;
};

}  // namespace platform
