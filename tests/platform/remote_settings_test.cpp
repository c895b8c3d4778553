/*
 * Checks where remote settings come from: a file given for one run, a fetched address, or the
 * cache left by an earlier fetch. Each test sets the two flags through Start, which opens a new
 * run, and then reads the values. Fetches finish only while frames run, so tests that use the
 * local server drive frames before they look. Bad input must leave earlier values alone.
 */
#include "platform/RemoteSettings.h"

#include "platform/platform_fixture.h"
#include "support/local_server.h"

namespace {

using platform::RemoteSettings;

class RemoteSettingsTest : public platform_test::PlatformTest {
  protected:
    std::string Cache() const { return RemoteSettings::CachePath(mDir); }
    // A new start of the app with these flags.
    RemoteSettings& Start(const std::string& file, const std::string& url) {
        // Both flags are set before Restart, so the new run begins with them; an empty text means
        // that source is not used.
        mDevice.MutableSettings().remoteConfigFile = file;
        mDevice.MutableSettings().remoteConfigUrl = url;
        Restart();
        return RemoteSettings::Instance();
    }
    testsupport::LocalServer server;
};

TEST_F(RemoteSettingsTest, ParseValuesAcceptsOnlyAnObjectOfTexts) {
    struct Case {
        std::string json;
        bool ok;
    };
    const Case cases[] = {
        {R"({"app_opts":"ad_is_open=1;rate_interval=3","x":""})", true},
        {"{}", true},
        {R"({"a":1})", false},
        {R"({"a":"1","b":null})", false},
        {R"(["a"])", false},
        {R"("text")", false},
        {"", false},
        {"{", false},
        {std::string("{\"a\":\"\xff\xfe\"}"), false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto values = RemoteSettings::ParseValues(c.json, error);
        EXPECT_EQ(values.has_value(), c.ok) << c.json;
        // The error text and the result must agree: a message exactly when there is no value.
        EXPECT_EQ(error.empty(), c.ok) << c.json;
    }
}

TEST_F(RemoteSettingsTest, NothingConfiguredHoldsNoValues) {
    RemoteSettings& settings = Start("", "");
    EXPECT_EQ(settings.Count(), 0);
    EXPECT_EQ(settings.GetString("app_opts"), "");
}

TEST_F(RemoteSettingsTest, FileIsForThisRunOnly) {
    WriteFile(mDir + "/run.json", R"({"app_opts":"ad_is_open=1"})");
    RemoteSettings& settings = Start(mDir + "/run.json", "");
    EXPECT_EQ(settings.Count(), 1);
    EXPECT_EQ(settings.GetString("app_opts"), "ad_is_open=1");
    // A file's values are not written to the cache, so the next start without flags finds nothing.
    EXPECT_FALSE(std::filesystem::exists(Cache()));
    EXPECT_EQ(Start("", "").Count(), 0);
}

TEST_F(RemoteSettingsTest, FetchedValuesAreCachedForLaterRuns) {
    server.Answer("/config.json", 200, R"({"app_opts":"rate_interval=5","ad_opts":"banner_on=1"})");
    server.Start();
    RemoteSettings& settings = Start("", server.Url("/config.json"));
    int updates = 0;
    settings.AddUpdatedListener([&] { ++updates; });
    // The answer can't have been applied yet, as no frame has run since Start.
    EXPECT_EQ(settings.Count(), 0);
    ASSERT_TRUE(FramesUntil([&] { return updates > 0; }));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings.GetString("app_opts"), "rate_interval=5");

    // Next start, no network: the cached values are there from the first frame.
    RemoteSettings& next = Start("", "");
    EXPECT_EQ(next.Count(), 2);
    EXPECT_EQ(next.GetString("ad_opts"), "banner_on=1");

    // A file replaces the cache for its run and leaves it as it was.
    WriteFile(mDir + "/run.json", R"({"x":"y"})");
    // The file replaces the cached set as a whole and is not merged with it: ad_opts is missing
    // from the file and so reads empty.
    EXPECT_EQ(Start(mDir + "/run.json", "").GetString("ad_opts"), "");
    EXPECT_EQ(Start("", "").GetString("ad_opts"), "banner_on=1");
}

TEST_F(RemoteSettingsTest, BadAnswersAndFilesLeaveWhatWasThere) {
    server.Answer("/broken", 200, "<html>proxy login</html>");
    // The body is valid on purpose: only the status 503 may keep it from being used.
    server.Answer("/error", 503, R"({"app_opts":"ad_is_open=1"})");
    server.Start();
    // Puts a cache in place by hand, so a wrongly accepted or cleared value would show.
    WriteFile(Cache(), R"({"app_opts":"cached"})");
    for (const char* path : {"/broken", "/error"}) {
        RemoteSettings& settings = Start("", server.Url(path));
        // Waits for the request to end, whatever its result; a bad answer may give no update to
        // wait for.
        FramesUntil([] { return platform::WebClient::Instance().Pending() == 0; });
        EXPECT_EQ(settings.GetString("app_opts"), "cached") << path;
    }
    EXPECT_EQ(Start("", "").GetString("app_opts"), "cached");
    EXPECT_EQ(mErrors.size(), 1u);  // the broken answer; a server error is no data error

    for (const std::string& text :
         {std::string("{\"a\":"), std::string("[1]"), std::string(1 << 16, '\xff')}) {
        WriteFile(mDir + "/bad.json", text);
        EXPECT_EQ(Start(mDir + "/bad.json", "").Count(), 0);
    }
    EXPECT_EQ(Start(mDir + "/missing.json", "").Count(), 0);
    // One error from the broken answer, three from the bad files and one from the missing file
    // make five.
    EXPECT_EQ(mErrors.size(), 5u);
    // The cache is checked like other input: when it doesn't parse, the run starts with no values.
    WriteFile(Cache(), "not json");
    EXPECT_EQ(Start("", "").Count(), 0);
}

}  // namespace
