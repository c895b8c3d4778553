/*
 * Runs AdLogicManager::Init over the fixture's frame loop and checks what exists at which moment:
 * the configuration at once, the other services once a tenth of a second has passed. Further Init
 * calls in the same run must leave the number of service routines unchanged, and logging stays off
 * until the fixture restarts the run. Exists() is asked ahead of Instance(), so the checks do not
 * depend on fetching the service itself.
 */
#include "ads/AdLogicManager.h"

#include <filesystem>

#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "platform/LocalNotifications.h"
#include "services/GameDog.h"
#include "services/NotificationManager.h"
#include "services/services_fixture.h"

namespace {

using ads::AdLogicManager;
using services_test::ServicesTest;

class AdLogicManagerTest : public ServicesTest {
  protected:
    // Judged by the file on disk, so asking does not go through LocalNotifications::Instance().
    bool NotificationsStarted() {
        return std::filesystem::exists(platform::LocalNotifications::FilePath(mDir.Path()));
    }
};

TEST_F(AdLogicManagerTest, ConfigurationAtOnceTheOtherServicesAtATenthOfASecond) {
    SetRemote({{"app_opts", "check_dog=0"}});
    AdLogicManager::Instance().Init(nullptr);
    EXPECT_TRUE(ads::AdConfig::Exists());
    EXPECT_TRUE(ads::AdConfig::Instance().ready());  // the cached values were there from the start
    EXPECT_FALSE(services::GameDog::Exists());
    EXPECT_FALSE(ads::AdSdk::Exists());
    // Frames of 1/60 s: the sixth reaches 0.1 s.
    Frames(5);
    EXPECT_FALSE(services::GameDog::Exists());
    EXPECT_FALSE(NotificationsStarted());
    Frames(1);
    ASSERT_TRUE(services::GameDog::Exists());
    EXPECT_TRUE(services::GameDog::Instance().isInit());
    EXPECT_TRUE(ads::AdSdk::Exists());
    EXPECT_TRUE(NotificationsStarted());
    Frames(10);
    EXPECT_FALSE(services::GameDog::Instance().isDog());
    EXPECT_EQ(platform::LocalNotifications::Instance().Scheduled().size(), 6u);
}

TEST_F(AdLogicManagerTest, SecondInitStartsNothing) {
    AdLogicManager::Instance().Init(nullptr);
    const int routines = engine::Loop::Current().ServiceRoutines().Count();
    AdLogicManager::Instance().Init(nullptr);
    EXPECT_EQ(engine::Loop::Current().ServiceRoutines().Count(), routines);
    Frames(10);
    // Counted again after the delayed start has passed. The ten frames after the third Init would
    // also reveal a routine that it started late.
    const int later = engine::Loop::Current().ServiceRoutines().Count();
    AdLogicManager::Instance().Init(nullptr);
    Frames(10);
    EXPECT_EQ(engine::Loop::Current().ServiceRoutines().Count(), later);
}

TEST_F(AdLogicManagerTest, LogIsOffForTheRunErrorsStillShow) {
    SetRemote({{"app_opts", "check_dog=0"}, {"ad_opts", "banner_on=1"}});
    AdLogicManager::Instance().Init(nullptr);
    Frames(20);
    EXPECT_TRUE(ads::AdConfig::Instance().showBanner());
    EXPECT_FALSE(engine::Log::Enabled());
    engine::Log::Error("Test error line");
    // front() is evaluated only when the expectation fails, and then mLines has an element.
    EXPECT_TRUE(mLines.empty()) << mLines.front();
    EXPECT_EQ(mErrors, std::vector<std::string>{"Test error line"});
    Restart();
    EXPECT_TRUE(engine::Log::Enabled());
}

}  // namespace
