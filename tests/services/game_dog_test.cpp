#include "services/GameDog.h"

#include <algorithm>

#include "ads/AdConfig.h"
#include "services/GameAnalytics.h"
#include "services/services_fixture.h"

namespace {

using services::GameDog;
using services_test::ServicesTest;

class GameDogTest : public ServicesTest {
  protected:
    // Starts the configuration and the check, as the services start-up does, and lets them finish.
    void StartServices() {
        ads::AdConfig::Instance().Init();
        GameDog::Instance().CheckDog();
        Frames(40);
        Settle();
    }
    void Configure(const std::string& appOpts) { SetRemote({{"app_opts", appOpts}}); }
    std::string Stored() { return mStore->GetString(GameDog::UserTypeName); }
    const std::vector<std::string>& Events() { return services::GameAnalytics::Instance().Events(); }

    testsupport::LocalServer server;
};

TEST_F(GameDogTest, AnswersDecideAndOnlyReadableOnesAreStored) {
    struct Case {
        const char* key;
        const char* answer;
        bool isDog;
        const char* stored;  // "" when nothing may be stored
    };
    const Case cases[] = {
        {"", "0", false, "2"},
        {"", "0\n", false, "2"},
        {"", "1", true, "1"},
        {"", "7", true, "1"},
        {"", "", true, ""},
        {"", "<html>It works</html>", true, ""},
        {"", "0.0", true, ""},
        {"v", R"({"v":1})", true, "1"},
        {"v", R"({"v":0})", false, "2"},
        {"v", R"({"v":2})", false, "2"},
        {"v", R"({"w":1})", true, ""},
        {"v", R"({"v":"0"})", true, ""},
        {"v", R"({"v":0.5})", true, ""},
        {"v", "0", true, ""},
        {"v", "", true, ""},
        {"v", R"({"v":0)", true, ""},
    };
    std::string answer;
    server.On("/check", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
    });
    server.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key '") + c.key + "', answer '" + c.answer + "'");
        mStore->SetString(GameDog::UserTypeName, "");
        Restart();
        answer = c.answer;
        const int before = server.Count();
        Configure("check_dog=1;check_dog_key=" + std::string(c.key) +
                  ";check_dog_url=" + server.Url("/check"));
        StartServices();
        EXPECT_EQ(server.Count(), before + 1);
        EXPECT_EQ(GameDog::Instance().isDog(), c.isDog);
        EXPECT_EQ(Stored(), c.stored);
        std::vector<std::string> expected;
        if (*c.stored) expected.push_back(c.isDog ? "CheckDog:True" : "CheckDog:False");
        EXPECT_EQ(Events(), expected);
    }
}

TEST_F(GameDogTest, StoredResultIsFinalAndAnUnusableAnswerIsAskedAgain) {
    std::string answer = "";
    server.On("/check", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(answer, "text/plain");
    });
    server.Start();
    Configure("check_dog=1;check_dog_url=" + server.Url("/check"));
    StartServices();
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(GameDog::Instance().isDog());

    answer = "0";
    Restart();
    StartServices();
    EXPECT_EQ(server.Count(), 2);
    EXPECT_EQ(Stored(), "2");

    // Classified: no request, ad-eligible from the first frame, before any remote value is read.
    answer = "1";
    Restart();
    EXPECT_TRUE(GameDog::Instance().isInit());
    EXPECT_FALSE(GameDog::Instance().isDog());
    EXPECT_EQ(CountLines("GameDog LocalCheckDog  isDog = False"), 1);
    StartServices();
    EXPECT_EQ(server.Count(), 2);
    EXPECT_FALSE(GameDog::Instance().isDog());
}

TEST_F(GameDogTest, CheckSwitchedOffAllowsAdsThisRunOnly) {
    server.Answer("/check", 200, "1");
    server.Start();
    Configure("check_dog=0;check_dog_url=" + server.Url("/check"));
    EXPECT_TRUE(GameDog::Instance().isDog());
    StartServices();
    EXPECT_EQ(server.Count(), 0);
    EXPECT_FALSE(GameDog::Instance().isDog());
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(CountLines("GameDog CheckDog = false"), 1);
}

TEST_F(GameDogTest, NoRemoteValuesNoCheck) {
    server.Answer("/watch/dog.php", 200, "0");
    server.Start();
    mDevice.MutableSettings().classificationServer = server.Base();
    StartServices();
    EXPECT_EQ(server.Count(), 0);
    EXPECT_TRUE(GameDog::Instance().isDog());
    EXPECT_TRUE(GameDog::Instance().isInit());
}

TEST_F(GameDogTest, BuiltInServerPathAndQuery) {
    server.Answer("/watch/dog.php", 200, "0");
    server.Answer("/watch/cat.php", 200, R"({"k":0})");
    server.Start();
    mDevice.MutableSettings().classificationServer = server.Base();
    Configure("check_dog=1");
    StartServices();
    mStore->SetString(GameDog::UserTypeName, "");
    Restart();
    Configure("check_dog=1;check_dog_key=k");
    StartServices();

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/watch/dog.php");
    EXPECT_EQ(seen[1].path, "/watch/cat.php");
    const auto& ids = GameDog::Instance().AppIds();
    for (const auto& request : seen) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), request.Param("req")), ids.end()) << request.Param("req");
        EXPECT_EQ(request.Param("t"), std::to_string(mDevice.GetClock().UnixTime()));
    }
    EXPECT_EQ(Stored(), "2");
}

TEST_F(GameDogTest, ThirtyDistinctPackageIds) {
    const auto& ids = GameDog::Instance().AppIds();
    std::vector<std::string> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const auto& id : ids) EXPECT_NE(id.find('.'), std::string::npos) << id;
}

}  // namespace
