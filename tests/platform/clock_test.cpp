/*
 * Checks a clock that can be fixed to a chosen moment, moved by whole days and handed back to the
 * system time.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

using platform::Clock;
using platform::LocalDateTime;

TEST(Clock, SetClockMovesByDaysAcrossMonthsAndLeapYears) {
    struct Case {
        LocalDateTime from;
        int days;
        LocalDateTime to;
    };
    // The last case crosses 29 February 2028, so 730 days from 15 March end on 14 March. Moving by
    // days keeps the time of day.
    const Case cases[] = {
        {{2024, 2, 28, 10}, 1, {2024, 2, 29, 10}},         {{2026, 2, 28, 10}, 1, {2026, 3, 1, 10}},
        {{2026, 12, 31, 23, 59}, 1, {2027, 1, 1, 23, 59}}, {{2026, 3, 1}, -1, {2026, 2, 28}},
        {{2026, 3, 15}, 365 * 2, {2028, 3, 14}},
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.Set(c.from);
        clock.AddDays(c.days);
        EXPECT_EQ(clock.Now(), c.to);
    }
}

TEST(Clock, UnixTimeOfASetClock) {
    Clock clock;
    clock.Set(2026, 3, 15, 12);
    // The set time is read as UTC: noon on 15 March 2026 gives this number whatever time zone the
    // machine uses.
    EXPECT_EQ(clock.UnixTime(), 1773576000);
    clock.Set(1970, 1, 1, 0);
    EXPECT_EQ(clock.UnixTime(), 0);
    clock.UseSystemTime();
    EXPECT_FALSE(clock.IsSet());
    EXPECT_GT(clock.UnixTime(), 1700000000);
}

}  // namespace
