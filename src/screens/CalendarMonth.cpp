/*
 * Turns calendar dates into plain day counts, so that comparing dates or finding a weekday becomes
 * integer arithmetic. The weekday, the month's grid and the opening selection rest on that count;
 * month lengths come from the platform clock.
 */
#include "screens/CalendarMonth.h"

#include "platform/Clock.h"

namespace screens {

int DaysFromEpoch(const CalendarDate& date) {
    // Counted in years that start in March, so the leap day is the last day of its year.
    const int y = date.month <= 2 ? date.year - 1 : date.year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Days before the month, counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31, May
    // 308 / 5 = 61.
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int Weekday(const CalendarDate& date) {
    // 1 January 1970 was a Thursday.
    const int w = (DaysFromEpoch(date) + 4) % 7;
    // The remainder keeps the dividend's sign: day -5 gives -1, which becomes 6.
    return w < 0 ? w + 7 : w;
}

MonthGrid LayoutMonth(int year, int month) {
    return {Weekday({year, month, 1}), platform::Clock::DaysInMonth(year, month)};
}

int DefaultSelection(int year, int month, const std::vector<int>& won, const CalendarDate& today) {
    const int todayCount = DaysFromEpoch(today);
    const int days = platform::Clock::DaysInMonth(year, month);
    int selected = 0;
    for (int date = 1; date <= days && DaysFromEpoch({year, month, date}) <= todayCount; ++date) {
        // A date past the end of `won` counts as not won.
        const bool isWon = date - 1 < static_cast<int>(won.size()) && won[date - 1] == 1;
        if (!isWon) selected = date;
    }
    return selected;
}

}  // namespace screens
