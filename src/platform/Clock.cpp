/*
 * Gives calendar and Unix time from the system clock, or from mFixed once a time is set. Date
 * arithmetic converts to std::tm, lets timegm normalise it and converts back.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {

// std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
std::tm ToTm(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return tm;
}

LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

LocalDateTime Clock::Now() const {
    if (mFixed) return *mFixed;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm);
}

std::int64_t Clock::UnixTime() const {
    if (!mFixed) return static_cast<std::int64_t>(std::time(nullptr));
    std::tm tm = ToTm(*mFixed);
    return static_cast<std::int64_t>(timegm(&tm));
}

// Storing the result freezes a running clock too.
void Clock::AddDays(int days) {
    mFixed = DaysLater(Now(), days);
}

// Both conversions use UTC, so no daylight-saving change shifts the hour. January 31 plus 1
// becomes day 32, normalised to February 1.
LocalDateTime Clock::DaysLater(const LocalDateTime& time, int days) {
    std::tm tm = ToTm(time);
    tm.tm_mday += days;
    std::time_t moved = timegm(&tm);  // normalises the date, month and year carry over
    std::tm out{};
    gmtime_r(&moved, &out);
    return FromTm(out);
}

bool Clock::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1..12 gives 0 days.
int Clock::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace platform
