/*
 * Checks which local reminders the remote "notification" options leave scheduled, with their ids,
 * times, texts and user data. The cases go through Schedule, which starts the app anew, hands it
 * the remote values, initialises AdConfig and then NotificationManager, and steps frames before it
 * reads the list. The list is kept in a file in the data folder that outlives these starts: the
 * table tests delete it before each case, while the replacement test depends on it staying.
 * Expected times are worked out from the fixture's fixed clock.
 */
#include "services/NotificationManager.h"

#include <algorithm>
#include <filesystem>

#include "ads/AdConfig.h"
#include "platform/LocalNotifications.h"
#include "services/services_fixture.h"

namespace {

using platform::LocalNotifications;
using platform::ScheduledNotification;
using services::NotificationManager;
using services_test::ServicesTest;

class NotificationTest : public ServicesTest {
  protected:
    std::vector<ScheduledNotification> Schedule(const std::string& notification) {
        // Restart builds a new run context first, so that the values set below are read by the new
        // run and not by the one before.
        Restart();
        // Any value makes the service ready; "notification" only when the case has one.
        platform::Json values = {{"app_opts", "ad_is_open=1"}};
        if (!notification.empty()) values["notification"] = notification;
        SetRemote(values);
        ads::AdConfig::Instance().Init();
        NotificationManager::Instance().Init();
        // Forty frames are two thirds of a second, stepped so that work waiting for the
        // configuration is done before the list is read.
        Frames(40);
        return LocalNotifications::Instance().Scheduled();
    }
    std::int64_t Now() { return mDevice.GetClock().UnixTime(); }
};

// Each hour of the span serves both as the reminder's id and as its delay: 5 gives id 5, due 5 *
// 3600 = 18000 seconds from now.
TEST_F(NotificationTest, OneTimeRemindersAtTheHoursOfTheTimeSpan) {
    struct Case {
        const char* notification;
        std::vector<int> hours;
        platform::NotificationUserData userData;
        bool rejected = false;  // an error names the time span, and the built-in hours are kept
    };
    // A word such as "abc" is skipped and the other hours stay, but one negative hour discards the
    // whole span, good entries included. Zero is accepted. An unreadable type acts like type 1,
    // while 0 and 3 schedule nothing. An empty open_url gives no user data entry, and "b=c" shows
    // that a value may itself hold an equals sign.
    const Case cases[] = {
        {"", {24, 72, 120, 360, 480, 600}, {}},
        {"notify_type=1", {24, 72, 120, 360, 480, 600}, {}},
        {"notify_type=x", {24, 72, 120, 360, 480, 600}, {}},
        {"time_span=24,abc,72", {24, 72}, {}},
        {"time_span=5;img_url=http://i/p.png;open_url=", {5}, {{"image_url", "http://i/p.png"}}},
        {"time_span=5;img_url=a;open_url=b=c", {5}, {{"image_url", "a"}, {"open_url", "b=c"}}},
        {"notify_type=0", {}, {}},
        {"notify_type=3", {}, {}},
        // A reminder in the past would post at once, every start.
        {"time_span=-5", {24, 72, 120, 360, 480, 600}, {}, true},
        {"time_span=24,-3,72", {24, 72, 120, 360, 480, 600}, {}, true},
        {"time_span=0,48", {0, 48}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        // Reminders with other ids survive a new start, so without this the hours of the case
        // before would be added to the list and break the size check.
        std::filesystem::remove(LocalNotifications::FilePath(mDir.Path()));
        auto list = Schedule(c.notification);
        if (c.rejected) {
            ASSERT_EQ(mErrors.size(), 1u);
            EXPECT_NE(mErrors[0].find("NotificationManager"), std::string::npos) << mErrors[0];
            EXPECT_NE(mErrors[0].find("negative"), std::string::npos) << mErrors[0];
        } else {
            // The message is evaluated only when the check fails, so front() is never called on an
            // empty vector.
            EXPECT_TRUE(mErrors.empty()) << mErrors.front();
        }
        // Restart does not empty the captured errors, so they are cleared here, or the next case
        // would see them.
        mErrors.clear();
        ASSERT_EQ(list.size(), c.hours.size());
        const auto& texts = NotificationManager::Instance().nofictionText;
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_FALSE(list[i].repeating);
            EXPECT_EQ(list[i].id, c.hours[i]);
            EXPECT_EQ(list[i].fireUnixTime, Now() + c.hours[i] * 3600LL);
            EXPECT_EQ(list[i].title, "Klondike");
            // All reminders of one start share one text. Which one is chosen is left open, so the
            // test asks only that it is the same throughout and comes from the list.
            EXPECT_EQ(list[i].text, list[0].text);
            EXPECT_NE(std::find(texts.begin(), texts.end(), list[i].text), texts.end());
            EXPECT_EQ(list[i].userData, c.userData);
            EXPECT_EQ(list[i].badge, 1);
        }
        EXPECT_EQ(LocalNotifications::Instance().Badge(), 0);
    }
}

TEST_F(NotificationTest, DailyReminderFromTomorrow) {
    // The clock stands at 2026-03-15 14:30:00.
    struct Case {
        const char* notification;
        const char* first;  // "" when nothing may be scheduled
    };
    // The first reminder comes tomorrow even when its hour is still ahead today, as with 20. Hours
    // of 24 and more become midnight. Only the first entry counts: "20,5" gives 20:00, and "abc,5"
    // gives 18:00 rather than 05:00. Without a span the current time of day is kept, and a
    // negative hour schedules nothing.
    const Case cases[] = {
        {"notify_type=2;time_span=9", "2026-03-16 09:00:00"},
        {"notify_type=2;time_span=30", "2026-03-16 00:00:00"},
        {"notify_type=2;time_span=24", "2026-03-16 00:00:00"},
        {"notify_type=2;time_span=abc,5", "2026-03-16 18:00:00"},
        {"notify_type=2;time_span=20,5", "2026-03-16 20:00:00"},
        {"notify_type=2", "2026-03-16 14:30:00"},
        {"notify_type=2;time_span=-3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        std::filesystem::remove(LocalNotifications::FilePath(mDir.Path()));
        auto list = Schedule(c.notification);
        if (!*c.first) {
            EXPECT_TRUE(list.empty());
            continue;
        }
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(list[0].repeating);
        EXPECT_EQ(list[0].id, 1);
        EXPECT_EQ(LocalNotifications::FormatLocal(list[0].firstTime), c.first);
        EXPECT_EQ(list[0].intervalSeconds, 86400);
        EXPECT_EQ(list[0].badge, 1);
    }
}

TEST_F(NotificationTest, EachStartReplacesTheRemindersOfTheSameIds) {
    Schedule("time_span=24,48");
    // On the last evening of the year, "tomorrow" has to roll over the month and the year. The
    // jump also puts the reminders of the first start in the past.
    mDevice.GetClock().Set(2026, 12, 31, 22, 0, 0);
    auto list = Schedule("notify_type=2;time_span=7");
    list = Schedule("time_span=24");
    // 48 stays from the first start; 24 counts from the last one; the daily one from the second.
    ASSERT_EQ(list.size(), 3u);
    // The list runs by id and not by time: 48 has the earliest time of the three and still comes
    // last.
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(LocalNotifications::FormatLocal(list[0].firstTime), "2027-01-01 07:00:00");
    EXPECT_EQ(list[1].id, 24);
    EXPECT_EQ(list[1].fireUnixTime, Now() + 24 * 3600);
    EXPECT_EQ(list[2].id, 48);
    // It was due on 2026-03-17 at 14:30, so a reminder whose time has passed is still listed.
    EXPECT_LT(list[2].fireUnixTime, Now());
}

TEST_F(NotificationTest, TextsAreThePlayersLanguage) {
    Schedule("");
    const auto& texts = NotificationManager::Instance().nofictionText;
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "There is new game mode unlocked, come to play!");
    EXPECT_EQ(texts[4], "Got tired? Now is the time to relax!");
    EXPECT_TRUE(mErrors.empty());
}

// No remote values are set here, so the configuration never becomes ready. The 120 frames are
// three times what Schedule steps, so the empty list is not a matter of too little time.
TEST_F(NotificationTest, NothingBeforeTheConfigurationIsReady) {
    ads::AdConfig::Instance().Init();
    NotificationManager::Instance().Init();
    Frames(120);
    EXPECT_TRUE(LocalNotifications::Instance().Scheduled().empty());
}

}  // namespace
