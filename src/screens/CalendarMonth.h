#pragma once
// The date arithmetic of the daily-challenge calendar: where a month's dates sit in a grid of six
// weeks (Sunday first), which dates have arrived, and which date opens selected. Plain data, so the
// grid's rules are tested without a screen.
#include <vector>

namespace screens {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
};

// Days from 1 January 1970 (negative before it), Gregorian calendar.
int DaysFromEpoch(const CalendarDate& date);
// Sunday 0 .. Saturday 6.
int Weekday(const CalendarDate& date);

struct MonthGrid {
    static constexpr int kWeeks = 6;
    static constexpr int kCells = kWeeks * 7;

    int firstCell = 0;  // cell of the 1st: its weekday
    int days = 0;       // 28..31

    // The cell that shows `date` (1-based).
    int CellOf(int date) const { return firstCell + date - 1; }
};

MonthGrid LayoutMonth(int year, int month);

// The date (1-based) the calendar opens selected: going through the month's dates in order while
// they have arrived (today or earlier), the last one not won; 0 when there is none. `won` holds one
// entry per date, 1 for a won date.
int DefaultSelection(int year, int month, const std::vector<int>& won, const CalendarDate& today);

}  // namespace screens
