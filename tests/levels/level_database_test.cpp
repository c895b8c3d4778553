// The delivered level database and the copy the game works on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/assets/Assets.h"
#include "levels/CardOrder.h"
#include "levels/LevelDatabase.h"
#include "levels/ManagerLevel.h"
#include "records/records_fixture.h"

namespace {

namespace fs = std::filesystem;

// Plays the install and restart cycle with two folders: mShipped holds the delivered file and mDir
// the copy the game writes to. Tests deliver a file, start the game on it, and then change the
// delivery, the copy or the file times before starting again.
class LevelDatabaseTest : public records_test::RecordsTest {
  protected:
    // A delivered database with one daily row of the given text (and one normal row).
    void Deliver(const std::string& text) {
        // A second delivery in the same test needs an empty file: the tables would already exist,
        // and since the results of sqlite3_exec are not looked at, the old text would stay
        // unnoticed.
        fs::remove(Delivered());
        sqlite3* db = nullptr;
        sqlite3_open(Delivered().c_str(), &db);
        for (const char* table : {"DataLevelNormal", "DataLevelDaily"}) {
            // The text goes between the SQL quotes as it is, so it must not contain a single
            // quote.
            std::string sql = std::string("CREATE TABLE ") + table +
                              " (level_id INTEGER PRIMARY KEY NOT NULL, level_type VARCHAR);"
                              "INSERT INTO " +
                              table + " VALUES (0, '" + text + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    std::string Delivered() { return mShipped.Path() + "/" + levels::LEVEL_DATABASE_FILE; }
    std::string Copy() { return mDir.Path() + "/" + levels::LEVEL_DATABASE_FILE; }
    // Opens the copy as a start of the game would and reads the daily row at position 0.
    std::string StartAndRead() {
        // ManagerLevel is one shared instance, so the restart comes before a new database is
        // opened and handed to it.
        Restart();
        sqlite3* db = levels::OpenLevelDatabase(Delivered(), mDir.Path());
        // A failed open or a missing row comes back as a marker text, so the caller's comparison
        // fails with a readable value and no null is followed.
        if (!db) return "<no database>";
        auto& manager = levels::ManagerLevel::Instance();
        manager.Init(db);
        auto row = manager.GetIndexDailyLevel(0);
        return row && row->level_type ? *row->level_type : "<no row>";
    }
    // Writes through the manager's open database, so it needs a StartAndRead before it.
    void WriteToCopy(const std::string& text) {
        auto& manager = levels::ManagerLevel::Instance();
        manager.InsertLevelDailyData(0, text);
    }

    records_test::TempDir mShipped;
};

TEST_F(LevelDatabaseTest, FirstRunCopiesAndLaterRunsKeepTheCopy) {
    Deliver("3-1");
    EXPECT_EQ(StartAndRead(), "3-1");
    EXPECT_TRUE(fs::exists(Copy()));
    WriteToCopy("3-2");  // the game's own writes to its copy survive a restart
    // Copying again on this start would bring back "3-1".
    EXPECT_EQ(StartAndRead(), "3-2");
}

TEST_F(LevelDatabaseTest, ChangedContentReplacesTheCopyWhateverTheFileTimes) {
    Deliver("3-1");
    EXPECT_EQ(StartAndRead(), "3-1");
    Deliver("3-5");
    // The new delivery looks older than the copy: only its content may decide.
    fs::last_write_time(Delivered(), fs::last_write_time(Copy()) - std::chrono::hours(24));
    EXPECT_EQ(StartAndRead(), "3-5");
}

// After the write the copy differs from the delivery, yet it must stay. Comparing the two files is
// therefore not enough: the choice has to rest on whether the delivery has changed since the copy
// was made.
TEST_F(LevelDatabaseTest, SameContentWithNewerTimeKeepsTheCopy) {
    Deliver("3-1");
    EXPECT_EQ(StartAndRead(), "3-1");
    WriteToCopy("3-2");
    fs::last_write_time(Delivered(), fs::last_write_time(Copy()) + std::chrono::hours(24));
    EXPECT_EQ(StartAndRead(), "3-2");
}

TEST_F(LevelDatabaseTest, MissingDeliveryIsAnErrorNotACrash) {
    // Nothing has been delivered here, so the open returns null and reports one error.
    EXPECT_EQ(levels::OpenLevelDatabase(Delivered(), mDir.Path()), nullptr);
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("LevelDatabase"), std::string::npos);
}

TEST_F(LevelDatabaseTest, NewGameDealsFromTheDeliveredDatabase) {
    engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
    auto& manager = levels::ManagerLevel::Instance();
    manager.Init(levels::OpenLevelDatabase());
    auto normal = manager.GetAllLevelNormalData();
    // Positions count from zero, so position 2666 needs at least 2667 rows.
    ASSERT_GE(normal.size(), 2667u);
    // A new install's first deal is position 2666, the whole row in its order.
    auto first = manager.GetRandomNormalCardList();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, levels::SplitLineToListInt(*normal[2666].level_type));
    for (int day : {1, 60, 372}) {
        auto daily = manager.GetIndexDailyCardList(day);
        ASSERT_TRUE(daily) << day;
        // Parsing the row a second time gives the same list only because the row names all 52
        // cards; a shorter one would be filled up by a random shuffle.
        EXPECT_EQ(*daily, levels::SplitLineToListInt(*manager.GetIndexDailyLevel(day)->level_type));
    }
    EXPECT_TRUE(mErrors.empty());
}

void Truncate(const std::string& path, size_t size) {
    fs::resize_file(path, size);
}

// Damaged copies in the data folder, and folders where no copy can be written: while the delivered
// file is intact, every start deals 52 cards.
TEST_F(LevelDatabaseTest, DamagedCopiesAreMadeAgain) {
    engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
    const std::string delivered = std::string(KLONDIKE_ASSETS_DIR) + "/" + levels::LEVEL_DATABASE_FILE;
    const std::string copy = mDir.Path() + "/" + levels::LEVEL_DATABASE_FILE;
    // Makes a damage function out of an SQL statement. It keeps the pointer and not the text,
    // which works because the statements are string literals that live as long as the program.
    auto sql = [&](const char* statement) {
        return [statement](const std::string& path) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, statement, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& p) { Truncate(p, 3000); }},
        {"zeroed",
         [](const std::string& p) {
             // The size has to be read before the stream opens, because trunc empties the file.
             const auto size = fs::file_size(p);
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         }},
        {"empty file", [](const std::string& p) { Truncate(p, 0); }},
        {"emptied tables", sql("DELETE FROM DataLevelNormal; DELETE FROM DataLevelDaily")},
        {"rows that do not read", sql("UPDATE DataLevelNormal SET level_type = 'x-y'")},
        {"dropped table", sql("DROP TABLE DataLevelDaily")},
        {"a damaged page among the rows",
         [](const std::string& p) {
             // Opening for both in and out keeps the contents, so 4096 bytes in the middle are
             // overwritten while the start of the file, with SQLite's header, stays whole.
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             file << std::string(4096, '\xff');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // This start is there to make a good copy. Its handle is closed at once so that the damage
        // is done to a file nobody has open.
        sqlite3_close(levels::OpenLevelDatabase(delivered, mDir.Path()));
        c.damage(copy);
        // Drops whatever the preparing start reported, so the count below belongs to the start
        // that meets the damage.
        mErrors.clear();
        Restart();
        auto& manager = levels::ManagerLevel::Instance();
        manager.Init(levels::OpenLevelDatabase(delivered, mDir.Path()));
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find("damaged"), std::string::npos) << mErrors[0];
        auto deal = manager.GetIndexDailyCardList(60);
        ASSERT_TRUE(deal);
        // A set drops repeats, so 52 entries mean 52 different cards.
        EXPECT_EQ(std::set<int>(deal->begin(), deal->end()).size(), 52u);
        // Counting the normal rows shows that the whole database is back, not just the daily row
        // dealt above.
        EXPECT_GE(manager.GetAllLevelNormalData().size(), 2667u);
    }
}

// A copy whose pages hold together but one row's text does not read: that one deal comes from the
// delivered file's row at the same position, with one error naming the table and the position.
TEST_F(LevelDatabaseTest, ADamagedRowInTheCopyIsDealtFromTheDeliveredFile) {
    const std::string delivered = std::string(KLONDIKE_ASSETS_DIR) + "/" + levels::LEVEL_DATABASE_FILE;
    // One way to spoil a row, where to find it, and a piece of text the error must contain. The
    // "row gone" case deletes the row and all with higher ids, so that no later row moves up into
    // position 372.
    struct Case {
        const char* name;
        const char* table;
        int position;
        const char* damage;  // %d is the damaged row's level_id
        const char* detail;
    };
    const Case cases[] = {
        {"unreadable token", "DataLevelDaily", 60,
         "UPDATE DataLevelDaily SET level_type = '3-1 x-y' WHERE level_id = %d", "x-y"},
        {"null text", "DataLevelNormal", 2666,
         "UPDATE DataLevelNormal SET level_type = NULL WHERE level_id = %d", "null"},
        {"a card twice", "DataLevelDaily", 1,
         "UPDATE DataLevelDaily SET level_type = '3-1 3-1' WHERE level_id = %d", "already dealt"},
        {"row gone", "DataLevelDaily", 372, "DELETE FROM DataLevelDaily WHERE level_id >= %d", "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        mErrors.clear();
        auto& manager = levels::ManagerLevel::Instance();
        // Init also gets the delivered path here, as the place to fetch a row that the copy cannot
        // supply.
        manager.Init(levels::OpenLevelDatabase(delivered, mDir.Path()), delivered);
        const bool daily = std::string(c.table) == "DataLevelDaily";
        auto deal = [&] {
            // The normal deal takes no position, so its case has to use 2666, the one a new
            // install deals first.
            return daily ? manager.GetIndexDailyCardList(c.position) : manager.GetRandomNormalCardList();
        };
        // Dealt while the row is still good, to have the list that the delivered file must give
        // later.
        const std::vector<int> expected = *deal();
        // The SQL selects by level_id while deals go by position, so the id is read from the row
        // at that position.
        const int levelId = daily ? manager.GetAllLevelDailyData()[c.position].level_id
                                  : manager.GetAllLevelNormalData()[c.position].level_id;
        char sql[200];
        std::snprintf(sql, sizeof sql, c.damage, levelId);
        // The damage goes in through the manager's own connection after the start has finished, so
        // it is first met when the row is dealt.
        ASSERT_EQ(sqlite3_exec(manager.dbManager, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Neither the start nor the first deal reported anything, so the single error below comes
        // from the damaged row.
        ASSERT_TRUE(mErrors.empty());
        auto dealt = deal();
        ASSERT_TRUE(dealt);
        EXPECT_EQ(*dealt, expected);
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find(std::string(c.table) + " position " + std::to_string(c.position)),
                  std::string::npos)
            << mErrors[0];
        EXPECT_NE(mErrors[0].find(c.detail), std::string::npos) << mErrors[0];
        EXPECT_NE(mErrors[0].find("delivered"), std::string::npos) << mErrors[0];
    }
}

// A data folder that cannot take the copy (it cannot be made; the disk is full): the game reads the
// delivered file and leaves nothing half-written behind.
TEST_F(LevelDatabaseTest, NoRoomForTheCopyReadsTheDeliveredFile) {
    const std::string delivered = std::string(KLONDIKE_ASSETS_DIR) + "/" + levels::LEVEL_DATABASE_FILE;
    // A plain file stands where a parent folder is needed, so "/file/data" cannot be created.
    std::ofstream(mDir.Path() + "/file") << "x";
    struct Case {
        const char* name;
        std::string folder;
        rlim_t fileSizeLimit;
    };
    const Case cases[] = {
        {"folder under a file", mDir.Path() + "/file/data", RLIM_INFINITY},
        {"full disk", mDir.Path() + "/full", 64 * 1024},
    };
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. When it
    // is ignored, the write fails with an error instead, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        mErrors.clear();
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // Lowers the soft limit alone, so that the old value can be put back without privileges.
        // The soft limit may not exceed the hard one, hence the minimum, which also covers the
        // unlimited case.
        limit.rlim_cur = std::min(c.fileSizeLimit, old.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
        sqlite3* db = levels::OpenLevelDatabase(delivered, c.folder);
        // Put back straight after the open, so the limit of 65536 bytes affects the copying and
        // not the rest of the test.
        setrlimit(RLIMIT_FSIZE, &old);
        auto& manager = levels::ManagerLevel::Instance();
        manager.Init(db);
        auto deal = manager.GetIndexDailyCardList(1);
        ASSERT_TRUE(deal);
        EXPECT_EQ(std::set<int>(deal->begin(), deal->end()).size(), 52u);
        ASSERT_FALSE(mErrors.empty());
        // Other errors may come before it, so just the last one is checked for the fallback to the
        // delivered file.
        EXPECT_NE(mErrors.back().find("reading the delivered database"), std::string::npos) << mErrors.back();
        std::error_code ignored;
        // The unfinished copy carries the suffix ".part" and must be gone after the failure.
        EXPECT_FALSE(fs::exists(c.folder + "/" + levels::LEVEL_DATABASE_FILE + ".part", ignored));
    }
}

// Looks at the delivered file itself, opened read-only. Tokens are counted by their dashes: taking
// them out of "3-1 3-2" shortens it from 7 to 5 characters, so it has two tokens, and a full row
// must lose 52.
TEST(DeliveredLevelDatabase, HoldsEnoughRowsOfWholeDecks) {
    sqlite3* db = nullptr;
    std::string path = std::string(KLONDIKE_ASSETS_DIR) + "/" + levels::LEVEL_DATABASE_FILE;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // A query that fails gives -1, which satisfies neither the minimum row counts nor the expected
    // zero, so a missing table cannot pass.
    auto count = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return n;
    };
    EXPECT_GE(count("SELECT COUNT(*) FROM DataLevelNormal"), 2667);
    // The highest daily position used above is 372, which needs 373 rows.
    EXPECT_GE(count("SELECT COUNT(*) FROM DataLevelDaily"), 373);
    // Every row names 52 tokens (the build step has checked they are 52 different cards).
    EXPECT_EQ(count("SELECT COUNT(*) FROM DataLevelNormal WHERE level_type IS NULL OR "
                    "length(level_type) - length(replace(level_type, '-', '')) != 52"),
              0);
    sqlite3_close(db);
}

}  // namespace
