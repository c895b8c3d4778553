/*
 * Checks the memory and SQLite preference stores against the same rules, then puts the SQLite one
 * through damaged files and a full disk. Values go in through SetString and are expected on disk
 * after Flush; a second store opened on the same path shows what the file really holds. The damage
 * helpers write a bad file to a path before the store under test opens it, so one table of cases
 * can drive them all. Log lines are captured as well, because how often a failure is reported is
 * part of what is checked.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/error_log.h"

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
    // The casts give both pointers one type, which the braced list needs for the loop to deduce
    // it.
    for (platform::PreferenceStore* store : {static_cast<platform::PreferenceStore*>(&memory),
                                             static_cast<platform::PreferenceStore*>(sqlite.get())}) {
        // A missing key and a stored empty text both read as "", so only HasKey can tell them
        // apart.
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
    // Mixes two three-byte UTF-8 characters, escaped quotes and a single quote followed by SQL.
    // Getting the same bytes back shows that the value is stored as data and never becomes part of
    // a statement.
    const std::string unicode = "{\"t\":\"\xE4\xB8\x80\xE6\x9C\x88 \\\"q\\\" '; DROP TABLE prefs; --\"}";
    {
        auto store = platform::SqlitePreferenceStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetString("DataSettingSave", "old");
        store->SetString("Text", unicode);
        store->SetString("Empty", "");
        store->Flush();
        // The second write to a key that is already on disk covers replacing a row, not just
        // inserting one.
        store->SetString("DataSettingSave", "new");
        store->Flush();
    }
    // The block above has closed the first store, so these values can only come from the file.
    auto again = platform::SqlitePreferenceStore::Open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString("DataSettingSave"), "new");
    EXPECT_EQ(again->GetString("Text"), unicode);
    EXPECT_TRUE(again->HasKey("Empty"));
    EXPECT_FALSE(again->HasKey("Missing"));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly, without the store. sqlite3_exec accepts several statements split
// by semicolons, which StoreWithDamagedIndex relies on. The function returns void because
// ASSERT_EQ leaves it with a plain return.
void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of 300 records whose key index page is overwritten: the table still reads, every
// write fails as malformed.
void StoreWithDamagedIndex(const std::string& path) {
    {
        auto store = platform::SqlitePreferenceStore::Open(path);
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
        store->Flush();
    }
    // Moves everything from the write-ahead log into the main file and drops that log. Otherwise
    // the bytes read and patched below might lack pages, or a leftover log could cover the damage.
    Sql(path, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // The root page number says where in the file the index starts; the first index row found is
    // used.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const int root = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::string bytes = ReadFile(path);
    const size_t page = 4096;
    // Keeps the fill below inside the buffer: the root page must lie wholly within the file.
    ASSERT_GE(bytes.size(), page * root);
    // Pages count from 1, so a root of 3 would fill bytes 8200 up to 12288. The first 8 bytes of
    // the page, which hold its type, stay as they were, so the damage is in the content and not in
    // the kind of page.
    std::fill(bytes.begin() + page * (root - 1) + 8, bytes.begin() + page * root, '\x5a');
    WriteFile(path, bytes);
}

// A sound store with header bytes changed: at 47 a schema format no reader knows (reading the
// schema fails with a plain error rather than a corruption code), at 18 a read-only file format, and
// with 19 too out of the journal mode the store uses, so that even switching back to it fails.
std::function<void(const std::string&)> StoreWithHeaderBytes(std::vector<std::pair<size_t, char>> changes) {
    // The changes are captured by value because the returned function runs later, when the
    // argument is gone.
    return [changes](const std::string& path) {
        {
            auto store = platform::SqlitePreferenceStore::Open(path);
            store->SetString("key", std::string(40, 'v'));
            store->Flush();
        }
        std::string bytes = ReadFile(path);
        // Offsets count from the start of the file. Byte 47 is the low byte of a four-byte
        // big-endian number at 44, so writing 9 there makes the schema format 9.
        for (const auto& [offset, value] : changes) {
            ASSERT_GT(bytes.size(), offset);
            bytes[offset] = value;
        }
        WriteFile(path, bytes);
    };
}

// Every damaged store file: the store opens, one error names the file and where it went, the old
// bytes are kept aside, what could be read is kept, and saving works from then on.
TEST(PreferenceStore, DamagedFilesAreSetAsideAndRebuilt) {
    // damage receives the path and creates the file there; kept names a key that the rebuilt store
    // must still hold, with the 40 'v' characters both store helpers write.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        std::string kept;  // a key whose value survives, or empty
    };
    const Case cases[] = {
        {"empty file", [](const std::string& p) { WriteFile(p, ""); }, ""},
        {"one byte", [](const std::string& p) { WriteFile(p, "S"); }, ""},
        {"text", [](const std::string& p) { WriteFile(p, "not a database " + std::string(300, 'x')); }, ""},
        {"no table", [](const std::string& p) { Sql(p, "CREATE TABLE other (a)"); }, ""},
        {"damaged index", StoreWithDamagedIndex, "key123"},
        {"unknown schema format", StoreWithHeaderBytes({{47, 9}}), ""},
        {"read-only file format", StoreWithHeaderBytes({{18, 3}}), "key"},
        {"read-only file format out of its journal mode", StoreWithHeaderBytes({{18, 3}, {19, 1}}), ""},
        {"other columns", [](const std::string& p) { Sql(p, "CREATE TABLE prefs (k TEXT, v TEXT)"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the file set aside gets the suffix 1 every time.
        TempDir dir;
        const std::string path = dir.File("p.sqlite");
        c.damage(path);
        // Read before the store opens, since opening moves or rewrites the file.
        const std::string original = ReadFile(path);
        std::vector<std::string> errors;
        testsupport::CaptureErrors(errors);
        {
            auto store = platform::SqlitePreferenceStore::Open(path);
            ASSERT_NE(store, nullptr);
            // Exactly one: a damaged file must be neither silent nor reported again at each step
            // of the rebuild.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(path + ".damaged-1"), std::string::npos) << errors[0];
            // Byte for byte past the header, which opening a store may rewrite.
            const std::string aside = ReadFile(path + ".damaged-1");
            EXPECT_EQ(aside.size(), original.size());
            // A file under 100 bytes has no full SQLite header and is compared whole; substr(100)
            // would throw on it. The 315-byte text case is compared from byte 100 on.
            EXPECT_TRUE(aside.size() < 100 ? aside == original : aside.substr(100) == original.substr(100));
            if (!c.kept.empty()) {
                EXPECT_EQ(store->GetString(c.kept), std::string(40, 'v'));
            }
            store->SetString("after", "1");
            store->Flush();
        }
        // The second open reads the rebuilt file. The sink is still capturing, so a new complaint
        // would raise the count checked below.
        auto again = platform::SqlitePreferenceStore::Open(path);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetString("after"), "1");
        if (!c.kept.empty()) {
            EXPECT_EQ(again->GetString(c.kept), std::string(40, 'v'));
        }
        EXPECT_EQ(errors.size(), 1u) << "the rebuilt store reads cleanly";
        engine::Log::SetSink(nullptr);
    }
}

// A full disk fails every save: one error for the first, one line when saving works again, and
// nothing pending is lost.
TEST(PreferenceStore, FullDiskIsLoggedOnceAndRecovers) {
    TempDir dir;
    const std::string path = dir.File("p.sqlite");
    auto store = platform::SqlitePreferenceStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetString("small", "1");
    store->Flush();
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::LogLevel level, std::string_view line) {
        // Warnings are left out; errors and informational lines both count, as the recovery line
        // need not be an error.
        if (level != engine::LogLevel::Warning) lines.emplace_back(line);
    });
    // By default the signal for exceeding the file size limit ends the process. Ignored, the write
    // fails with an error instead, which the store can handle like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Copying the old limits keeps the hard limit unchanged, so the soft one can be raised again
    // without privileges.
    rlimit tight = old;
    // 64 KiB is less than a single 100 KiB value, so even the first flush in the loop cannot fit.
    tight.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &tight);
    for (int i = 0; i < 5; ++i) {
        store->SetString("big" + std::to_string(i), std::string(100 * 1024, 'b'));
        store->Flush();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    // Five flushes failed but only the first was logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("failed"), std::string::npos) << lines[0];
    // No new value is set here, so this flush has to write what the five failed ones left pending.
    store->Flush();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("works again"), std::string::npos) << lines[1];
    engine::Log::SetSink(nullptr);
    store.reset();
    auto again = platform::SqlitePreferenceStore::Open(path);
    // big4 was set last, while saving was already failing; its full 102400 bytes must have
    // survived.
    EXPECT_EQ(again->GetString("big4").size(), 100u * 1024);
}

TEST(PreferenceStore, MemoryStoreTellsFlushedFromPending) {
    platform::MemoryPreferenceStore store;
    store.SetString("k", "1");
    // GetString sees a value at once, FlushedString only after Flush. So after the second
    // SetString the two differ, "2" against "1".
    EXPECT_EQ(store.FlushedString("k"), "");
    store.Flush();
    store.SetString("k", "2");
    EXPECT_EQ(store.FlushedString("k"), "1");
    EXPECT_EQ(store.GetString("k"), "2");
    EXPECT_EQ(store.FlushCount(), 1);
}

}  // namespace
