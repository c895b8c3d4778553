/*
 * Loads the stored calendar, swaps it for a fresh one when its lists do not fit together, slides
 * it to the current month and writes it back, all in the DataCalendarChallenge constructor. After
 * that the pages stay fixed, and CompleteDate is what marks a date and saves again. A year and
 * month become a page index through GetNewCalendarPageIndex, and the date queries take that index.
 * Page indexes count from 0, dates from 1.
 */
#include "records/DataCalendarChallenge.h"

#include <utility>

#include "engine/core/Log.h"
#include "platform/Device.h"
#include "records/GameSaveData.h"

namespace records {

using engine::Log;

namespace {

platform::LocalDateTime Now() {
    return platform::Device::Current().GetClock().Now();
}

}  // namespace

DataCalendar::DataCalendar(int unused) {
    (void)unused;
    int lastYear = Now().year - 1;
    // A full past year ends in December, so CheckUpdateMonths takes its "next year" branch: in
    // March 2024 these pages are January to December 2023, and the slide turns them into April
    // 2023 to March 2024.
    for (int month = 1; month <= 12; ++month) {
        years.push_back(lastYear);
        months.push_back(month);
        dateReward.emplace_back(GetDaysOfMonth(lastYear, month), 0);
    }
}

int DataCalendar::GetDaysOfMonth(int year, int month) {
    return platform::Clock::DaysInMonth(year, month);
}

bool DataCalendar::IsWellFormed() const {
    // The sizes come first because the loop below indexes all three lists up to kPageCount.
    if (years.size() != kPageCount || months.size() != kPageCount || dateReward.size() != kPageCount)
        return false;
    for (int i = 0; i < kPageCount; ++i) {
        // Checked before GetDaysOfMonth, which then gets only months from 1 to 12.
        if (months[i] < 1 || months[i] > 12) return false;
        if (static_cast<int>(dateReward[i].size()) != GetDaysOfMonth(years[i], months[i])) return false;
    }
    return true;
}

void DataCalendar::CheckUpdateMonths() {
    if (years.empty()) return;
    // Wide, so that a stored year near the int limit cannot overflow a + 1.
    const long long a = years.back(), b = months.back();
    const auto now = Now();
    const long long c = now.year, d = now.month;

    std::vector<std::pair<int, int>> added;
    auto add = [&](long long year, long long from, long long to) {
        for (long long m = from; m <= to; ++m)
            added.emplace_back(static_cast<int>(year), static_cast<int>(m));
    };
    if (a == c && b < d) {
        add(a, b + 1, d);
    } else if (c == a + 1) {
        // From March 2023 to May 2024 this adds nine months and the next line five, fourteen in
        // all; the trim below keeps the last twelve, June 2023 to May 2024. With b at 12 the first
        // call adds nothing.
        add(a, b + 1, 12);
        add(c, 1, d);
    } else if (c > a + 1) {
        // The whole previous year plus this one always covers twelve months, so older gaps need no
        // pages.
        add(c - 1, 1, 12);
        add(c, 1, d);
    }
    // Otherwise the same month, or a clock that went back: nothing changes.
    if (added.size() > kPageCount) added.erase(added.begin(), added.end() - kPageCount);

    // Taken once, before the first erase shrinks years, so that the three lists lose the same
    // number of pages and stay parallel.
    const auto drop = static_cast<std::ptrdiff_t>(std::min(added.size(), years.size()));
    years.erase(years.begin(), years.begin() + drop);
    months.erase(months.begin(), months.begin() + drop);
    dateReward.erase(dateReward.begin(), dateReward.begin() + drop);
    for (auto [year, month] : added) {
        years.push_back(year);
        months.push_back(month);
        dateReward.emplace_back(GetDaysOfMonth(year, month), 0);
    }
}

DataCalendarChallenge::DataCalendarChallenge() {
    auto& save = GameSaveData::Instance();
    auto stored = save.Load<DataCalendar>(kSaveKey);
    if (stored && !stored->IsWellFormed()) {
        // Pages that do not fit together would index out of their months later on.
        save.Reject(kSaveKey, "pages do not form a twelve-month calendar");
        stored.reset();
    }
    mCalendar = stored ? std::move(*stored) : DataCalendar(0);
    mCalendar.CheckUpdateMonths();
    Save();
}

const std::vector<int>& DataCalendarChallenge::GetDates(int calendarIndex) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<int> kNone;
    if (calendarIndex < 0 || calendarIndex >= static_cast<int>(mCalendar.dateReward.size())) {
        Log::Errorf("DataCalendarChallenge no calendar page ", calendarIndex);
        return kNone;
    }
    return mCalendar.dateReward[calendarIndex];
}

int DataCalendarChallenge::GetNewCalendarPageIndex(int year, int month) const {
    for (size_t i = 0; i < mCalendar.years.size(); ++i) {
        if (mCalendar.years[i] == year && mCalendar.months[i] == month) return static_cast<int>(i);
    }
    return kNoPage;
}

bool DataCalendarChallenge::ValidPage(int calendarIndex, int date) const {
    // The page index is tested before it is used to look up the length of that month.
    if (calendarIndex >= 0 && calendarIndex < static_cast<int>(mCalendar.dateReward.size()) && date >= 1 &&
        date <= static_cast<int>(mCalendar.dateReward[calendarIndex].size())) {
        return true;
    }
    Log::Errorf("DataCalendarChallenge no date ", date, " on calendar page ", calendarIndex);
    return false;
}

bool DataCalendarChallenge::GetDateComplete(int calendarIndex, int date) const {
    // Answered before ValidPage, so a month that is not on the calendar logs no error. Other bad
    // indexes or dates are logged and count as not won.
    if (calendarIndex == kNoPage) return true;
    return ValidPage(calendarIndex, date) && mCalendar.dateReward[calendarIndex][date - 1] == 1;
}

void DataCalendarChallenge::CompleteDate(int calendarIndex, int date) {
    if (calendarIndex == kNoPage || !ValidPage(calendarIndex, date)) return;
    mCalendar.dateReward[calendarIndex][date - 1] = 1;
    Save();
}

bool DataCalendarChallenge::GetTodayChallenge() const {
    const auto today = Now();
    for (size_t i = 0; i < mCalendar.months.size(); ++i) {
        if (mCalendar.months[i] != today.month) continue;
        const auto& dates = mCalendar.dateReward[i];
        // True while today's date is still open. The first page with today's month decides.
        return today.day >= 1 && today.day <= static_cast<int>(dates.size()) && dates[today.day - 1] == 0;
    }
    return false;
}

int DataCalendarChallenge::GetAllCompleteDateCount() const {
    int count = 0;
    for (const auto& dates : mCalendar.dateReward) {
        for (int entry : dates) count += entry == 1;
    }
    return count;
}

void DataCalendarChallenge::Save() {
    GameSaveData::Instance().Save(kSaveKey, mCalendar);
}

}  // namespace records
