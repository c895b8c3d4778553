#pragma once
// The device's calendar clock: today's local date and time, and Unix time. It is the one reader of
// the wall clock in the app; game code asks it, and tests set it to any date (also backwards).
#include <cstdint>
#include <optional>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

class Clock {
  public:
    LocalDateTime Now() const;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t UnixTime() const;

    // Freezes the clock at a local time (taken as UTC for Unix time); tests and --date use it.
    void Set(const LocalDateTime& local) { mFixed = local; }
    void Set(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        Set(LocalDateTime{year, month, day, hour, minute, second});
    }
    // Moves a set clock on by whole days (negative goes back); starts from now when not set.
    void AddDays(int days);
    void UseSystemTime() { mFixed.reset(); }
    bool IsSet() const { return mFixed.has_value(); }

    // The same wall time `days` later in the calendar (month and year carry over).
    static LocalDateTime DaysLater(const LocalDateTime& time, int days);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

  private:
    std::optional<LocalDateTime> mFixed;
};

}  // namespace platform
