#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "klondike-store-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(mPath); }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

  private:
    std::string mPath;
};

// Both stores keep the same contract; the SQLite one is reopened to show what reached the disk.
TEST(PreferenceStore, MissingKeyReadsEmptyAndEmptyValueExists) {
    platform::MemoryPreferenceStore memory;
    TempDir dir;
    auto sqlite = platform::SqlitePreferenceStore::Open(dir.File("p.sqlite"));
    ASSERT_NE(sqlite, nullptr);
    for (platform::PreferenceStore* store : {static_cast<platform::PreferenceStore*>(&memory),
                                             static_cast<platform::PreferenceStore*>(sqlite.get())}) {
        EXPECT_EQ(store->GetString("nothing"), "");
        EXPECT_FALSE(store->HasKey("nothing"));
        store->SetString("empty", "");
        EXPECT_TRUE(store->HasKey("empty"));
        EXPECT_EQ(store->GetString("empty"), "");
    }
}

TEST(PreferenceStore, SqliteKeepsFlushedValuesAcrossReopen) {
    TempDir dir;
    const std::string path = dir.File("p.sqlite");
    const std::string unicode = "{\"t\":\"\xE4\xB8\x80\xE6\x9C\x88 \\\"q\\\" '; DROP TABLE prefs; --\"}";
    {
        auto store = platform::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetString("DataSettingSave", "old");
        store->SetString("Text", unicode);
        store->SetString("Empty", "");
        store->Flush();
        store->SetString("DataSettingSave", "new");
        store->Flush();
    }
    auto again = platform::SqlitePreferenceStore::Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString("DataSettingSave"), "new");
    EXPECT_EQ(again->GetString("Text"), unicode);
    EXPECT_TRUE(again->HasKey("Empty"));
    EXPECT_FALSE(again->HasKey("Missing"));
}

TEST(PreferenceStore, SqliteRefusesAFileThatIsNoDatabase) {
    TempDir dir;
    const std::string path = dir.File("p.sqlite");
    std::ofstream(path) << "this is not a database, just some text that fills more than a header ....."
                        << std::string(200, 'x');
    EXPECT_EQ(platform::SqlitePreferenceStore::Open(path), nullptr);
    // The player's file is left alone.
    EXPECT_TRUE(fs::exists(path));
}

TEST(PreferenceStore, MemoryStoreTellsFlushedFromPending) {
    platform::MemoryPreferenceStore store;
    store.SetString("k", "1");
    EXPECT_EQ(store.FlushedString("k"), "");
    store.Flush();
    store.SetString("k", "2");
    EXPECT_EQ(store.FlushedString("k"), "1");
    EXPECT_EQ(store.GetString("k"), "2");
    EXPECT_EQ(store.FlushCount(), 1);
}

}  // namespace
