/*
 * Checks the challenge calendar: twelve month pages, oldest at index 0 and the current month at
 * 11, each with a mark for every day. StartOn sets the clock and restarts, and a start is when the
 * window of months is built, moved or repaired. Tests compare Pages with the run of months
 * expected from Months, and read the stored text to see what was or wasn't saved. References to
 * the calendar are taken again after a restart.
 */
#include "records/DataCalendarChallenge.h"
#include "records/GameSaveData.h"
#include "records_fixture.h"

namespace {

using records::DataCalendar;
using records::DataCalendarChallenge;

class CalendarTest : public records_test::RecordsTest {
  protected:
    // The clock is set before the restart because the calendar compares the stored pages with the
    // date when it loads.
    void StartOn(int year, int month, int day) {
        GetClock().Set(year, month, day);
        Restart();
    }
    // "2025-04 .. 2026-03" style summary of the pages.
    std::vector<std::pair<int, int>> Pages() {
        std::vector<std::pair<int, int>> pages;
        auto& calendar = DataCalendarChallenge::Instance();
        // Years and months are parallel lists: one index in both names one page.
        for (size_t i = 0; i < calendar.GetYears().size(); ++i) {
            pages.emplace_back(calendar.GetYears()[i], calendar.GetMonths()[i]);
        }
        return pages;
    }
    static std::vector<std::pair<int, int>> Months(int year, int month, int count = 12) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < count; ++i) {
            out.emplace_back(year, month);
            // After December the count goes on in January of the next year: from 2025-04, the
            // tenth entry is 2026-01.
            if (++month > 12) month = 1, ++year;
        }
        return out;
    }
};

TEST_F(CalendarTest, FirstStartEndsWithTheCurrentMonth) {
    StartOn(2026, 3, 15);
    EXPECT_EQ(Pages(), Months(2025, 4));
    auto& calendar = DataCalendarChallenge::Instance();
    // Page 11 is March 2026 with 31 days and page 10 is February with 28.
    EXPECT_EQ(calendar.GetDates(11).size(), 31u);
    EXPECT_EQ(calendar.GetDates(10).size(), 28u);
    EXPECT_EQ(calendar.GetAllCompleteDateCount(), 0);
    const std::string stored = Store().FlushedString("DataCalendar");
    // The first 80 characters end exactly after "months":, so the order of the fields is checked
    // along with the years.
    EXPECT_EQ(stored.substr(0, 80),
              R"({"years":[2025,2025,2025,2025,2025,2025,2025,2025,2025,2026,2026,2026],"months":)");
    EXPECT_NE(stored.find(R"("months":[4,5,6,7,8,9,10,11,12,1,2,3],"dateReward":[[0,0,)"), std::string::npos);
}

TEST_F(CalendarTest, FirstStartInDecemberAndJanuary) {
    StartOn(2026, 12, 31);
    EXPECT_EQ(Pages(), Months(2026, 1));
    // An empty stored text counts as no calendar, so the next start is a first start again.
    Store().SetString("DataCalendar", "");
    StartOn(2026, 1, 1);
    EXPECT_EQ(Pages(), Months(2025, 2));
}

TEST_F(CalendarTest, WindowSlidesAndKeepsMarksOfMonthsThatStay) {
    StartOn(2026, 3, 15);
    auto* calendar = &DataCalendarChallenge::Instance();
    // The window is 2025-04 to 2026-03, so the three marks go on pages 0, 2 and 11. Two months
    // later they would be on none, 0 and 9, which is why pages are looked up by year and month.
    calendar->CompleteDate(calendar->GetNewCalendarPageIndex(2025, 4), 1);   // leaves the window
    calendar->CompleteDate(calendar->GetNewCalendarPageIndex(2025, 6), 30);  // stays
    calendar->CompleteDate(calendar->GetNewCalendarPageIndex(2026, 3), 15);  // stays
    StartOn(2026, 5, 2);
    calendar = &DataCalendarChallenge::Instance();
    EXPECT_EQ(Pages(), Months(2025, 6));
    EXPECT_EQ(calendar->GetAllCompleteDateCount(), 2);
    EXPECT_TRUE(calendar->GetDateComplete(calendar->GetNewCalendarPageIndex(2025, 6), 30));
    EXPECT_TRUE(calendar->GetDateComplete(calendar->GetNewCalendarPageIndex(2026, 3), 15));
    EXPECT_EQ(calendar->GetNewCalendarPageIndex(2025, 4), DataCalendarChallenge::kNoPage);
    EXPECT_EQ(calendar->GetDates(11).size(), 31u);  // May 2026, all open
    EXPECT_EQ(calendar->GetDates(10).size(), 30u);  // April 2026
}

TEST_F(CalendarTest, AfterYearsAwayEveryPageIsNew) {
    struct Case {
        const char* name;
        int year, month;
        std::vector<std::pair<int, int>> pages;
    };
    const Case cases[] = {
        {"next year, later month", 2027, 5, Months(2026, 6)},
        {"next year, same month", 2027, 3, Months(2026, 4)},
        {"two years on", 2028, 7, Months(2027, 8)},
        {"ten years on", 2036, 1, Months(2035, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetString("DataCalendar", "");
        StartOn(2026, 3, 15);
        auto& before = DataCalendarChallenge::Instance();
        // Marks one day on every old page, so any page wrongly carried over would show in the
        // count.
        for (int page = 0; page < 12; ++page) before.CompleteDate(page, 1);
        StartOn(c.year, c.month, 10);
        EXPECT_EQ(Pages(), c.pages);
        int stillMarked = 0;
        // The condition adds 1 for each expected page that was already in the old window. In all
        // four cases this comes to 0; the closest is 2027-03, whose first page, 2026-04, directly
        // follows the last old one.
        for (auto [year, month] : c.pages) stillMarked += year == 2026 && month <= 3;
        EXPECT_EQ(DataCalendarChallenge::Instance().GetAllCompleteDateCount(), stillMarked);
    }
}

TEST_F(CalendarTest, ClockSetBackChangesNothing) {
    StartOn(2026, 5, 2);
    DataCalendarChallenge::Instance().CompleteDate(11, 2);
    const std::string before = Store().GetString("DataCalendar");
    // Three earlier months and then the same month again: neither may move the window or rewrite
    // the text.
    for (auto [year, month] : {std::pair{2026, 4}, {2025, 12}, {2020, 1}, {2026, 5}}) {
        StartOn(year, month, 1);
        EXPECT_EQ(Store().GetString("DataCalendar"), before) << year << "-" << month;
    }
    // Moving on still works afterwards: one month ahead shifts the window by one page.
    StartOn(2026, 6, 1);
    EXPECT_EQ(Pages(), Months(2025, 7));
}

TEST(CalendarDays, GregorianMonthLengths) {
    // 2000 divides by 400 and is a leap year; 2100 divides by 100 but not by 400 and is not.
    const std::tuple<int, int, int> cases[] = {{2024, 2, 29}, {2026, 2, 28},  {2000, 2, 29}, {2100, 2, 28},
                                               {2026, 4, 30}, {2026, 12, 31}, {2026, 1, 31}, {2026, 9, 30}};
    for (auto [year, month, days] : cases) EXPECT_EQ(DataCalendar::GetDaysOfMonth(year, month), days);
}

TEST_F(CalendarTest, LeapFebruaryPage) {
    StartOn(2028, 3, 1);
    EXPECT_EQ(DataCalendarChallenge::Instance().GetDates(10).size(), 29u);  // February 2028
    StartOn(2029, 2, 1);
    EXPECT_EQ(DataCalendarChallenge::Instance().GetDates(11).size(), 28u);
    // Eleven months on, March 2028 has moved from page 11 to page 0.
    EXPECT_EQ(DataCalendarChallenge::Instance().GetDates(0).size(), 31u);  // March 2028
}

TEST_F(CalendarTest, TodaysChallengeClosesWhenWonAndReopensTomorrow) {
    StartOn(2026, 3, 15);
    auto& calendar = DataCalendarChallenge::Instance();
    EXPECT_TRUE(calendar.GetTodayChallenge());
    calendar.CompleteDate(calendar.GetNewCalendarPageIndex(2026, 3), 15);
    EXPECT_FALSE(calendar.GetTodayChallenge());
    EXPECT_EQ(Store().FlushedString("DataCalendar").find(",1,"),
              Store().GetString("DataCalendar").find(",1,"));
    // Only the clock changes here, with no restart: the running calendar must ask for the date on
    // each call.
    GetClock().Set(2026, 3, 16);
    EXPECT_TRUE(calendar.GetTodayChallenge());
}

TEST_F(CalendarTest, PageMinusOneCountsAsWonAndStoresNothing) {
    StartOn(2026, 3, 15);
    auto& calendar = DataCalendarChallenge::Instance();
    const std::string before = Store().GetString("DataCalendar");
    // With no page the date reads as complete, and completing it neither stores nor logs anything.
    EXPECT_TRUE(calendar.GetDateComplete(DataCalendarChallenge::kNoPage, 3));
    calendar.CompleteDate(DataCalendarChallenge::kNoPage, 3);
    EXPECT_EQ(Store().GetString("DataCalendar"), before);
    // Out of range: a logged error, nothing stored, no crash.
    calendar.CompleteDate(12, 1);
    calendar.CompleteDate(10, 29);  // February 2026 has 28
    EXPECT_FALSE(calendar.GetDateComplete(0, 0));
    EXPECT_TRUE(calendar.GetDates(-2).empty());
    EXPECT_EQ(Store().GetString("DataCalendar"), before);
    // One error from each out-of-range call: page 12, day 29 of a 28-day month, day 0 and page -2.
    // The two kNoPage calls add none.
    EXPECT_EQ(mErrors.size(), 4u);
}

TEST_F(CalendarTest, StoredYearAtTheIntLimitIsOnlyAClockThatWentBack) {
    std::string text = R"({"years":[)";
    // The largest int as the year: adding one to it, or turning it into a count of months, would
    // overflow.
    for (int i = 0; i < 12; ++i) text += (i ? "," : "") + std::to_string(2147483647);
    text += R"(],"months":[1,2,3,4,5,6,7,8,9,10,11,12],"dateReward":[)";
    for (int m = 1; m <= 12; ++m) {
        text += m > 1 ? ",[" : "[";
        // Writes as many zeros as the month has days, so the calendar is well formed and only its
        // year is unusual.
        for (int d = 0; d < DataCalendar::GetDaysOfMonth(2147483647, m); ++d) text += d ? ",0" : "0";
        text += "]";
    }
    text += "]}";
    Store().SetString("DataCalendar", text);
    StartOn(2026, 3, 15);
    // The stored year lies after the clock's, so the pages stay as they are and no error is
    // logged.
    EXPECT_EQ(DataCalendarChallenge::Instance().GetYears().back(), 2147483647);
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(CalendarTest, MalformedCalendarIsSetAsideAndRebuilt) {
    // Three ways to be unusable: one page instead of twelve, the day marks missing altogether, and
    // JSON cut off in the middle.
    const char* texts[] = {
        R"({"years":[2026],"months":[3],"dateReward":[[0]]})",
        R"({"years":[2025,2025,2025,2025,2025,2025,2025,2025,2025,2026,2026,2026],"months":[4,5,6,7,8,9,10,11,12,1,2,3]})",
        R"({"years":[1,2,3)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Store().SetString("DataCalendar", text);
        // Errors pile up over the whole test, so they are cleared for the count of one to hold for
        // each text.
        mErrors.clear();
        StartOn(2026, 3, 15);
        EXPECT_EQ(Pages(), Months(2025, 4));
        EXPECT_EQ(mErrors.size(), 1u);
        EXPECT_FALSE(records::GameSaveData::Instance().LastSetAsideFile().empty());
    }
}

}  // namespace
