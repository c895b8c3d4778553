#pragma once
// The daily-challenge calendar: the last twelve months, the current one included, and for every
// date whether its challenge was won. The window slides forward to the current month at each start.
#include <vector>

#include "engine/core/Singleton.h"
#include "platform/Json.h"

namespace records {

class DataCalendar {
  public:
    // Parallel lists, one entry per page, oldest month first.
    std::vector<int> years;
    std::vector<int> months;
    std::vector<std::vector<int>> dateReward;  // per page, one entry per date: 0 open, 1 won

    // Empty pages: what a stored text is read over (it needs no clock).
    DataCalendar() = default;
    // The first calendar: January to December of last year, every date open. The number is unused.
    explicit DataCalendar(int unused);

    // Appends the months up to the current one and drops as many from the front.
    void CheckUpdateMonths();
    static int GetDaysOfMonth(int year, int month);

    // Whether the three lists fit together as a twelve-month calendar.
    bool IsWellFormed() const;

    static constexpr int kPageCount = 12;
};

class DataCalendarChallenge : public engine::Singleton<DataCalendarChallenge> {
  public:
    static constexpr const char* kSaveKey = "DataCalendar";
    // A month that is not on the calendar; its dates count as won and store nothing.
    static constexpr int kNoPage = -1;

    DataCalendarChallenge();

    const std::vector<int>& GetYears() const { return mCalendar.years; }
    const std::vector<int>& GetMonths() const { return mCalendar.months; }
    const std::vector<int>& GetDates(int calendarIndex) const;
    int GetNewCalendarPageIndex(int year, int month) const;
    bool GetDateComplete(int calendarIndex, int date) const;
    void CompleteDate(int calendarIndex, int date);
    bool GetTodayChallenge() const;
    int GetAllCompleteDateCount() const;

    const DataCalendar& Calendar() const { return mCalendar; }

  private:
    bool ValidPage(int calendarIndex, int date) const;
    void Save();

    DataCalendar mCalendar;
};

KLONDIKE_JSON_RECORD(DataCalendar, years, months, dateReward)

}  // namespace records
