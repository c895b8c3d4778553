// The calendar's date arithmetic: where the 1st of a month sits, month lengths, and which date the
// grid opens selected.
#include "screens/CalendarMonth.h"

#include <gtest/gtest.h>

namespace {

using screens::CalendarDate;

TEST(CalendarMonth, DaysCountFromTheEpochAcrossLeapRules) {
    struct Case {
        CalendarDate date;
        int days;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},   {{2000, 3, 1}, 11017},  // 2000 is a leap year
        {{2100, 3, 1}, 47541}, {{2026, 3, 15}, 20527}, {{2024, 2, 29}, 19782},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screens::DaysFromEpoch(c.date), c.days)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
    }
    // 1900 was not a leap year: 1 March follows 28 February.
    EXPECT_EQ(screens::DaysFromEpoch({1900, 3, 1}) - screens::DaysFromEpoch({1900, 2, 28}), 1);
}

TEST(CalendarMonth, TheFirstCellIsTheWeekdayOfTheFirst) {
    struct Case {
        int year, month, firstCell, days;
    };
    const Case cases[] = {
        {2026, 3, 0, 31},   // starts on a Sunday: cells 0 to 30
        {2025, 3, 6, 31},   // starts on a Saturday with 31 days: cells 6 to 36
        {2025, 11, 6, 30},  // Saturday, 30 days
        {2024, 2, 4, 29},   // a leap February from a Thursday
        {2026, 2, 0, 28},   // four whole weeks
        {1970, 1, 4, 31},
    };
    for (const Case& c : cases) {
        const screens::MonthGrid grid = screens::LayoutMonth(c.year, c.month);
        EXPECT_EQ(grid.firstCell, c.firstCell) << c.year << "-" << c.month;
        EXPECT_EQ(grid.days, c.days) << c.year << "-" << c.month;
        EXPECT_LT(grid.CellOf(grid.days), screens::MonthGrid::kCells);
    }
    EXPECT_EQ(screens::LayoutMonth(2025, 3).CellOf(31), 36);
}

TEST(CalendarMonth, TheLatestOpenArrivedDateOpensSelected) {
    std::vector<int> open(31, 0);
    std::vector<int> todayWon = open;
    todayWon[14] = 1;  // the 15th
    std::vector<int> allWon(31, 1);
    std::vector<int> onlyFirstOpen = allWon;
    onlyFirstOpen[0] = 0;
    const CalendarDate today{2026, 3, 15};
    struct Case {
        const char* name;
        int year, month;
        std::vector<int> won;
        int selected;
    };
    const Case cases[] = {
        {"today open", 2026, 3, open, 15},
        {"today won: the day before", 2026, 3, todayWon, 14},
        {"the only open date up to today", 2026, 3, onlyFirstOpen, 1},
        {"every arrived date won", 2026, 3, allWon, 0},
        {"an earlier month: its last date", 2026, 1, open, 31},
        {"a month still to come", 2026, 4, std::vector<int>(30, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screens::DefaultSelection(c.year, c.month, c.won, today), c.selected) << c.name;
    }
    // On the 1st with today open, today itself.
    EXPECT_EQ(screens::DefaultSelection(2026, 4, std::vector<int>(30, 0), {2026, 4, 1}), 1);
}

}  // namespace
