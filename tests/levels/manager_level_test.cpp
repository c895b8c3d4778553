// The level database: tables, inserts, reads by position, the first deal of a new install, and bad
// rows or positions failing one deal with one logged error.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "levels/ManagerLevel.h"
#include "records/DataStatistics.h"
#include "records/records_fixture.h"

namespace {

using levels::ManagerLevel;

// Fixture that gives each test its own in-memory level database. Log lines are sorted into two
// lists: errors go to mErrors, which comes from the base class, and every other level goes to
// mInfos.
class ManagerLevelTest : public records_test::RecordsTest {
  protected:
    ManagerLevelTest() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? mErrors : mInfos).emplace_back(line);
        });
        // A ":memory:" database starts empty and disappears when its connection closes. Init hands
        // the connection to the manager, so the fixture must not close it as well.
        sqlite3_open(":memory:", &mDb);
        Manager().Init(mDb);
    }
    // The base class would drop mContext only after this class's members are gone, so it is reset
    // here, while the sink's target still exists.
    ~ManagerLevelTest() override { mContext.reset(); }  // its last log line still finds mInfos
    ManagerLevel& Manager() { return ManagerLevel::Instance(); }
    // `count` normal rows, level_id = 10 x position, text "p" + position.
    void FillNormal(int count) {
        sqlite3_exec(mDb, "BEGIN", nullptr, nullptr, nullptr);
        // Ids are spaced by ten so that an id taken for a position shows up: "p5" sits at position
        // 5 but has level_id 50.
        for (int i = 0; i < count; ++i) Manager().InsertLevelNormalData(i * 10, "p" + std::to_string(i));
        sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    }
    void Exec(const std::string& sql) {
        // A failed ASSERT returns from this helper only; the calling test keeps running, though it
        // is marked as failed.
        ASSERT_EQ(sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    sqlite3* mDb = nullptr;  // owned by the manager
    std::vector<std::string> mInfos;
};

TEST_F(ManagerLevelTest, CheckTablesKeepsExistingRows) {
    Manager().InsertLevelDailyData(5, "3-1");
    Manager().CheckTables();
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(Manager().GetAllLevelDailyData().size(), 1u);
    EXPECT_EQ(Manager().GetAllLevelDailyData()[0].level_type, "3-1");
    EXPECT_TRUE(Manager().GetAllLevelNormalData().empty());
}

TEST_F(ManagerLevelTest, InsertReplacesByIdAndLogsTheChange) {
    Manager().InsertLevelNormalData(3, "3-1");
    Manager().InsertLevelNormalData(3, "3-2");
    auto rows = Manager().GetAllLevelNormalData();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level_type, "3-2");
    EXPECT_EQ(mInfos.back(), "InsertLevelData LevelId: 3, code: 1");
}

TEST_F(ManagerLevelTest, RowsAreAddressedByPositionInLevelIdOrder) {
    // The ids go in out of order on purpose. Sorted they are 7, 12, 40, 300, so position 0 must
    // give "d7" although 40 was inserted first.
    for (int id : {40, 7, 300, 12}) Manager().InsertLevelDailyData(id, "d" + std::to_string(id));
    const std::pair<int, const char*> cases[] = {{0, "d7"}, {1, "d12"}, {2, "d40"}, {3, "d300"}};
    for (auto [position, text] : cases) {
        auto row = Manager().GetIndexDailyLevel(position);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->level_type, text);
    }
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(ManagerLevelTest, NewInstallTakesPosition2666WhateverTheDraw) {
    // 2700 rows make sure that position 2666 exists.
    FillNormal(2700);
    ASSERT_EQ(records::DataStatistics::Instance().PlayTimes(), 0);
    // Five equal results in a row could hardly come from a random draw over 2700 rows.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Manager().GetRandomNormalLevel()->level_type, "p2666");
    // One win lifts PlayTimes above 0, and that ends the fixed first deal.
    records::DataStatistics::Instance().WinBattle();
    ASSERT_GT(records::DataStatistics::Instance().PlayTimes(), 0);
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) seen.insert(*Manager().GetRandomNormalLevel()->level_type);
    // Twenty draws from 2700 rows seldom repeat, so asking for more than 10 different texts leaves
    // ample room for chance.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(ManagerLevelTest, PositionOutsideTheTableFailsWithOneError) {
    FillNormal(100);  // a new install asks for position 2666
    EXPECT_FALSE(Manager().GetRandomNormalLevel());
    EXPECT_FALSE(Manager().GetRandomNormalCardList());
    // The daily table is empty here, so even position 0 is out of range.
    for (int position : {-1, 0, 373}) {
        // Cleared in each round so that the count below belongs to this one call.
        mErrors.clear();
        EXPECT_FALSE(Manager().GetIndexDailyCardList(position));
        ASSERT_EQ(mErrors.size(), 1u) << position;
        EXPECT_NE(mErrors[0].find("DataLevelDaily position " + std::to_string(position)), std::string::npos)
            << mErrors[0];
    }
}

TEST_F(ManagerLevelTest, BadRowsFailWithOneErrorNamingTableAndPosition) {
    // The ids run from 0 without gaps, so here the position equals the level_id. Rows 1 to 3 are
    // broken in different ways: no text, a card without a dash, and a card with a letter for its
    // first number.
    Exec(
        "INSERT INTO DataLevelDaily (level_id, level_type) VALUES (0, '3-1'), (1, NULL), (2, '3-1 31'), "
        "(3, '3-1 x-2'), (4, '3-1 | 2-13')");
    const std::pair<int, const char*> bad[] = {{1, "null"}, {2, "31"}, {3, "x"}};
    for (auto [position, detail] : bad) {
        mErrors.clear();
        EXPECT_FALSE(Manager().GetIndexDailyCardList(position));
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find("DataLevelDaily position " + std::to_string(position)), std::string::npos);
        EXPECT_NE(mErrors[0].find(detail), std::string::npos) << mErrors[0];
    }
    mErrors.clear();
    auto ids = Manager().GetIndexDailyCardList(4);
    ASSERT_TRUE(ids);
    // The "|" takes no place in the result: "3-1" gives 0 and "2-13" follows directly as 25.
    EXPECT_EQ((*ids)[0], 0);
    EXPECT_EQ((*ids)[1], 25);
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(ManagerLevelTest, DestructionClosesTheDatabaseWithItsLogLine) {
    Restart();
    EXPECT_EQ(mInfos.back(), "<color=green>DataLevelManager Was Destroyed. Close Database.</color>");
}

}  // namespace
