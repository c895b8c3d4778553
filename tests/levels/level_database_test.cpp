// The delivered level database and the copy the game works on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "levels/CardOrder.h"
#include "levels/LevelDatabase.h"
#include "levels/ManagerLevel.h"
#include "records/records_fixture.h"

namespace {

namespace fs = std::filesystem;

class LevelDatabaseTest : public records_test::RecordsTest {
  protected:
    // A delivered database with one daily row of the given text.
    void Deliver(const std::string& text) {
        fs::remove(Delivered());
        sqlite3* db = nullptr;
        sqlite3_open(Delivered().c_str(), &db);
        sqlite3_exec(
            db, "CREATE TABLE DataLevelDaily (level_id INTEGER PRIMARY KEY NOT NULL, level_type VARCHAR)",
            nullptr, nullptr, nullptr);
        std::string sql = "INSERT INTO DataLevelDaily VALUES (0, '" + text + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::string Delivered() { return mShipped.Path() + "/" + levels::LEVEL_DATABASE_FILE; }
    std::string Copy() { return mDir.Path() + "/" + levels::LEVEL_DATABASE_FILE; }
    // Opens the copy as a start of the game would and reads the daily row at position 0.
    std::string StartAndRead() {
        Restart();
        sqlite3* db = levels::OpenLevelDatabase(Delivered(), mDir.Path());
        if (!db) return "<no database>";
        auto& manager = levels::ManagerLevel::Instance();
        manager.Init(db);
        auto row = manager.GetIndexDailyLevel(0);
        return row && row->level_type ? *row->level_type : "<no row>";
    }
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

TEST_F(LevelDatabaseTest, SameContentWithNewerTimeKeepsTheCopy) {
    Deliver("3-1");
    EXPECT_EQ(StartAndRead(), "3-1");
    WriteToCopy("3-2");
    fs::last_write_time(Delivered(), fs::last_write_time(Copy()) + std::chrono::hours(24));
    EXPECT_EQ(StartAndRead(), "3-2");
}

TEST_F(LevelDatabaseTest, MissingDeliveryIsAnErrorNotACrash) {
    EXPECT_EQ(levels::OpenLevelDatabase(Delivered(), mDir.Path()), nullptr);
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("LevelDatabase"), std::string::npos);
}

TEST_F(LevelDatabaseTest, NewGameDealsFromTheDeliveredDatabase) {
    engine::Assets::Instance().SetRoot(KLONDIKE_ASSETS_DIR);
    auto& manager = levels::ManagerLevel::Instance();
    manager.Init(levels::OpenLevelDatabase());
    auto normal = manager.GetAllLevelNormalData();
    ASSERT_GE(normal.size(), 2667u);
    // A new install's first deal is position 2666, the whole row in its order.
    auto first = manager.GetRandomNormalCardList();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, levels::SplitLineToListInt(*normal[2666].level_type));
    for (int day : {1, 60, 372}) {
        auto daily = manager.GetIndexDailyCardList(day);
        ASSERT_TRUE(daily) << day;
        EXPECT_EQ(*daily, levels::SplitLineToListInt(*manager.GetIndexDailyLevel(day)->level_type));
    }
    EXPECT_TRUE(mErrors.empty());
}

TEST(DeliveredLevelDatabase, HoldsEnoughRowsOfWholeDecks) {
    sqlite3* db = nullptr;
    std::string path = std::string(KLONDIKE_ASSETS_DIR) + "/" + levels::LEVEL_DATABASE_FILE;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        int n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return n;
    };
    EXPECT_GE(count("SELECT COUNT(*) FROM DataLevelNormal"), 2667);
    EXPECT_GE(count("SELECT COUNT(*) FROM DataLevelDaily"), 373);
    // Every row names 52 tokens (the build step has checked they are 52 different cards).
    EXPECT_EQ(count("SELECT COUNT(*) FROM DataLevelNormal WHERE level_type IS NULL OR "
                    "length(level_type) - length(replace(level_type, '-', '')) != 52"),
              0);
    sqlite3_close(db);
}

}  // namespace
