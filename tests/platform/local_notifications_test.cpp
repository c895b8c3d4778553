/*
 * Checks that scheduled notifications and the badge are kept in a file in the data folder and so
 * outlast a restart. Tests call Initialize, schedule entries, restart the run and compare what the
 * new instance finds. Broken files and a folder that cannot be used must leave an empty schedule,
 * not a crash.
 */
#include "platform/LocalNotifications.h"

#include "platform/platform_fixture.h"

namespace {

using platform::LocalNotifications;

class LocalNotificationsTest : public platform_test::PlatformTest {
  protected:
    LocalNotifications& Ready() {
        auto& n = LocalNotifications::Instance();
        // An EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(n.Initialize(true, 0, false));
        return n;
    }
};

TEST_F(LocalNotificationsTest, SchedulesReplaceByIdAndOutliveTheRun) {
    auto& n = Ready();
    n.SetBadge(3);
    n.ScheduleOnce(3600, "T", "first", 24, {{"image_url", "i"}}, 1);
    n.ScheduleOnce(7200, "T", "other", 48, {}, 1);
    n.ScheduleRepeating({2026, 3, 16, 9, 0, 0}, 86400, "T", "daily", 1, {}, 1);
    // Id 24 is used for the second time, so four calls leave three entries. They are listed by id:
    // 1, 24, 48.
    n.ScheduleOnce(60, "T", "second", 24, {}, 2);

    Restart();
    // The new instance has the list without another Initialize.
    auto list = LocalNotifications::Instance().Scheduled();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_TRUE(list[0].repeating);
    EXPECT_EQ(list[0].firstTime, (platform::LocalDateTime{2026, 3, 16, 9, 0, 0}));
    EXPECT_EQ(list[1].text, "second");
    EXPECT_EQ(list[1].fireUnixTime, mDevice.GetClock().UnixTime() + 60);
    EXPECT_EQ(list[1].badge, 2);
    // The replacement is complete: the user data of the first entry with id 24 is gone too.
    EXPECT_TRUE(list[1].userData.empty());
    EXPECT_EQ(list[2].id, 48);
    EXPECT_EQ(LocalNotifications::Instance().Badge(), 3);

    // Needs only the folder, since it reads the saved file rather than a live instance.
    std::string listed = LocalNotifications::ListText(mDir);
    EXPECT_NE(listed.find("\"first\": \"2026-03-16 09:00:00\""), std::string::npos) << listed;
    EXPECT_NE(listed.find("\"second\""), std::string::npos);
}

TEST_F(LocalNotificationsTest, BrokenFileStartsAnEmptySchedule) {
    for (const char* text : {"{", R"({"badge":0,"notifications":[{"id":"x"}]})", "[]", ""}) {
        SCOPED_TRACE(text);
        // Written before the restart, so that the next instance meets the broken text when it
        // loads.
        WriteFile(LocalNotifications::FilePath(mDir), text);
        Restart();
        auto& n = Ready();
        EXPECT_TRUE(n.Scheduled().empty());
        n.ScheduleOnce(10, "T", "x", 5, {}, 1);
        EXPECT_EQ(n.Scheduled().size(), 1u);
    }
    EXPECT_FALSE(mErrors.empty());
}

TEST_F(LocalNotificationsTest, UnusableFolderFailsInitialize) {
    // A plain file stands where a parent folder is needed, so "file/sub" cannot be created.
    WriteFile(mDir + "/file", "");
    mDevice.MutableSettings();
    platform::DeviceSettings settings = Settings(mDir + "/file/sub");
    platform::Device device(settings, std::make_unique<platform::MemoryPreferenceStore>());
    engine::RunContext run;
    auto& n = LocalNotifications::Instance();
    EXPECT_FALSE(n.Initialize(true, 0, false));
    // Ignored, because Initialize failed.
    n.ScheduleOnce(10, "T", "x", 5, {}, 1);
    EXPECT_TRUE(n.Scheduled().empty());
    // rfind from position 0 with result 0 means that the text starts with this phrase.
    EXPECT_EQ(LocalNotifications::ListText(mDir + "/file/sub").rfind("no notifications scheduled", 0), 0u);
}

}  // namespace
