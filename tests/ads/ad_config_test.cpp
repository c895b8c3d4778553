/*
 * Pins how ads::AdConfig turns option text into values, and when it asks its source for them. The
 * plain tests feed strings straight to the static parsers and typed reads. The fixture tests run
 * the shared instance: they put a source in place, call Init, advance frames and then read the
 * members. Together they tell three kinds of fallback apart: the caller's default, the values held
 * before the source is ready, and the zeros read once it is.
 */
#include "ads/AdConfig.h"

#include "services/services_fixture.h"

namespace {

using ads::AdConfig;
using ads::AdOptions;
using services_test::ServicesTest;

using Items = std::vector<AdOptions::Item>;

TEST(AdOptions, OptionListFormat) {
    struct Case {
        std::string text;
        Items items;
    };
    // Items split at ';' and then at the first '=', so "redirect_url=x=y" keeps "x=y" as its
    // value. An item without '=' or with an empty key is dropped, spaces stay part of keys, and a
    // repeated key keeps one entry with its last value. The last case passes its length because
    // the text contains a zero byte.
    const Case cases[] = {
        {"", {}},
        {";;;", {}},
        {"ad_is_open=1;rate_interval=5;redirect_url=x=y",
         {{"ad_is_open", "1"}, {"rate_interval", "5"}, {"redirect_url", "x=y"}}},
        {"redirect_url;=1;b=", {{"b", ""}}},
        {" a=1;a =2", {{" a", "1"}, {"a ", "2"}}},
        {"a=1;b=2;a=3", {{"a", "3"}, {"b", "2"}}},
        {"a==", {{"a", "="}}},
        {"a=1;", {{"a", "1"}}},
        {std::string("\xff\0=\x01", 4), {{std::string("\xff\0", 2), "\x01"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(AdConfig::ParserParams2Dict(c.text).Items(), c.items) << c.text;
}

TEST(AdOptions, ParserParamsKeepsOnlyTwoPartItems) {
    using List = std::vector<std::pair<std::string, std::string>>;
    // Unlike the dictionary form, this one wants exactly two parts: "b=x=y" has three and "c" has
    // one, so both go. Duplicates and the empty pair from "=" stay, in order.
    EXPECT_EQ(AdConfig::ParserParams("a=1;b=x=y;a=2;c;=;d="),
              (List{{"a", "1"}, {"a", "2"}, {"", ""}, {"d", ""}}));
    EXPECT_EQ(AdConfig::ParserParams(""), List{});
}

TEST(AdOptions, TypedReadsFallBackToTheCallersDefault) {
    // Spaces around 42 are accepted. 2147483648 is one more than a 32-bit int holds, so it counts
    // as unreadable and gives the caller's -1.
    AdOptions opts = AdConfig::ParserParams2Dict("n= 42 ;bad=4.2;big=2147483648;empty=");
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "n", 0), 42);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "bad", 7), 7);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "big", -1), -1);
    EXPECT_EQ(AdConfig::GetOptAsInt(opts, "missing", 9), 9);
    // A key that is present with an empty value is not missing, so the default "d" is not used.
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "empty", "d"), "");
    EXPECT_EQ(AdConfig::GetOptAsString(opts, "missing", "d"), "d");
}

// Every member as one JSON value, so a case states the whole configuration it expects.
platform::Json Snapshot(const AdConfig& c) {
    // The keys have to match those of `zero` in the option test, because whole objects are
    // compared.
    return {{"providers", c.providers},
            {"adIsOpen", c.adIsOpen()},
            {"recommendIsOpen", c.recommendIsOpen()},
            {"adAfterRate", c.adAfterRate()},
            {"rateInterval", c.rateInterval()},
            {"forceRedirect", c.forceRedirect()},
            {"redirectUrl", c.redirectUrl()},
            {"checkDog", c.checkDog()},
            {"checkDogKey", c.checkDogKey()},
            {"checkDogUrl", c.checkDogUrl()},
            {"adResume", c.adResume()},
            {"showBanner", c.showBanner()},
            {"showInterstitial", c.showInterstitial()},
            {"showRewardedVideo", c.showRewardedVideo()},
            {"showInterstitialInterval", c.showInterstitialInterval()},
            {"notificationTimeSpan", c.notificationTimeSpan()},
            {"ready", c.ready()},
            {"bannerPosition", static_cast<int>(c.bannerPosition())},
            {"email", c.email()}};
}

class AdConfigTest : public ServicesTest {};

TEST_F(AdConfigTest, ReadsEveryOptionOnceTheServiceHoldsValues) {
    struct Case {
        platform::Json remote;
        platform::Json expected;  // members that differ from `zero`
    };
    // What a ready service with no options gives. The interval is 0 here, not the 3 that holds
    // before the service is ready.
    const platform::Json zero = {{"providers", platform::Json::array()},
                                 {"adIsOpen", false},
                                 {"recommendIsOpen", false},
                                 {"adAfterRate", false},
                                 {"rateInterval", 0},
                                 {"forceRedirect", false},
                                 {"redirectUrl", ""},
                                 {"checkDog", false},
                                 {"checkDogKey", ""},
                                 {"checkDogUrl", ""},
                                 {"adResume", 0},
                                 {"showBanner", false},
                                 {"showInterstitial", false},
                                 {"showRewardedVideo", false},
                                 {"showInterstitialInterval", 0},
                                 {"notificationTimeSpan", platform::Json::array()},
                                 {"ready", true},
                                 {"bannerPosition", 0},
                                 {"email", ""}};
    // In the first case "admob2=1;uads2=0;vg5=2" lists admob2 and vg5, as only values above 0
    // count, and "24,x,72" skips the unreadable part. In the second, the leading space makes "
    // recommend_is_open" a different key, "01" and " 1" both read as 1, and the oversized interval
    // reads as 0. Without a time_span the spans are 24, 72 and 120.
    const Case cases[] = {
        {{{"ad_provider", "admob2=1;uads2=0;vg5=2"},
          {"app_opts",
           "ad_is_open=1;recommend_is_open=1;ad_after_rate=1;rate_interval=5;force_redirect=1;redirect_url=a="
           "b;"
           "check_dog=1;check_dog_key=v;check_dog_url=http://h/p?x=1;resume_ad=4"},
          {"ad_opts", "banner_on=1;interstitial_on=1;video_on=1"},
          {"interstitial_opts_extra", "interval=6"},
          {"notification", "time_span=24,x,72"}},
         {{"providers", {"admob2", "vg5"}},
          {"adIsOpen", true},
          {"recommendIsOpen", true},
          {"adAfterRate", true},
          {"rateInterval", 5},
          {"forceRedirect", true},
          {"redirectUrl", "a=b"},
          {"checkDog", true},
          {"checkDogKey", "v"},
          {"checkDogUrl", "http://h/p?x=1"},
          {"adResume", 4},
          {"showBanner", true},
          {"showInterstitial", true},
          {"showRewardedVideo", true},
          {"showInterstitialInterval", 6},
          {"notificationTimeSpan", {24, 72}}}},
        // Missing options read as 0, not the defaults; only exactly 1 switches on.
        {{{"app_opts",
           "ad_is_open=2; recommend_is_open=1;redirect_url;ad_after_rate=01;rate_interval=99999999999"},
          {"ad_opts", "banner_on=true;video_on= 1"},
          {"ad_provider", "uads2=x;admob2=-1;admob2=0"}},
         {{"adAfterRate", true}, {"showRewardedVideo", true}, {"notificationTimeSpan", {24, 72, 120}}}},
        {{{"unrelated", std::string("\x01=;;==\0;\xc3\xa9=1", 12)}},
         {{"notificationTimeSpan", {24, 72, 120}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.dump());
        Restart();
        // The values are in place before Init, so two frames are enough to reach the ready state.
        SetRemote(c.remote);
        AdConfig::Instance().Init();
        Frames(2);
        platform::Json expected = zero;
        // Lays the case's differences over `zero`, so members a case doesn't name are still
        // checked against their zero value.
        for (auto& [key, value] : c.expected.items()) expected[key] = value;
        EXPECT_EQ(Snapshot(AdConfig::Instance()), expected);
    }
    // Malformed options, such as "uads2=x" or the oversized interval, must fall back without
    // leaving an entry here.
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(AdConfigTest, DefaultsHoldWhileTheServiceIsEmpty) {
    AdConfig& config = AdConfig::Instance();
    config.Init();
    // About two seconds at 16,667 microseconds a frame, well past the second look at half a
    // second.
    Frames(120);
    EXPECT_FALSE(config.ready());
    EXPECT_EQ(config.rateInterval(), 3);
    EXPECT_EQ(config.showInterstitialInterval(), 3);
    EXPECT_FALSE(config.adIsOpen());
    EXPECT_TRUE(config.notificationTimeSpan().empty());
    EXPECT_EQ(config.bannerPosition(), ads::AdBannerPosition::Top);
    EXPECT_TRUE(config.GetOpts("app_opts").Empty());
    // The option set is empty, so the caller's -5 comes back and not the 3 that rateInterval()
    // holds.
    EXPECT_EQ(AdConfig::GetOptAsInt(config.GetOpts("app_opts"), "rate_interval", -5), -5);
}

// A source that holds values from a chosen services time on, and notes when it was asked.
class LateSource : public ads::RemoteConfig {
  public:
    LateSource(engine::Micros from, std::vector<engine::Micros>& asked) : mFrom(from), mAsked(asked) {}
    bool Ready() override {
        engine::Micros now = engine::Loop::Current().ServiceRoutines().GameNow();
        // Asking has a side effect here: each call leaves its time, and that list is what the test
        // examines.
        mAsked.push_back(now);
        return now >= mFrom;
    }
    std::string GetValue(const std::string& key) override {
        // 8 differs from both the 3 held before readiness and the 0 of a missing option, so seeing
        // it proves this source was read.
        return key == "app_opts" ? "rate_interval=8" : "";
    }

  private:
    engine::Micros mFrom;
    // Refers to the test's own vector, which stays readable there after the source is handed to
    // the config.
    std::vector<engine::Micros>& mAsked;
};

TEST_F(AdConfigTest, LooksAgainAtHalfASecondThenEveryFrame) {
    std::vector<engine::Micros> asked;
    Frames(3);  // the services' clock runs from before the start-up
    AdConfig& config = AdConfig::Instance();
    // Set before Init, since Init already asks the source once.
    config.SetRemoteConfig(std::make_unique<LateSource>(600'000, asked));
    config.Init();
    FramesUntil([&] { return config.ready(); }, 120);
    ASSERT_TRUE(config.ready());
    EXPECT_EQ(config.rateInterval(), 8);
    // Once at Init, then the first frame at or past 0.5 s, then frame by frame until 0.6 s (the
    // reads after that ask again, in the same frame).
    while (asked.size() > 1 && asked[asked.size() - 2] >= 600'000) asked.pop_back();
    // The trim above leaves a single entry at or past 0.6 s. Three entries are the least that hold
    // the look at Init, the one at half a second and one frame gap to measure.
    ASSERT_GE(asked.size(), 3u);
    EXPECT_LT(asked[0], 500'000);
    EXPECT_GE(asked[1], 500'000);
    EXPECT_LT(asked[1], 500'000 + 16'667);
    // Starts at 2 because the gap between the first two looks is the long wait. The tolerance of 1
    // microsecond absorbs the rounding of a sixtieth of a second.
    for (size_t i = 2; i < asked.size(); ++i) EXPECT_NEAR(asked[i] - asked[i - 1], 16'667, 1) << i;
    EXPECT_GE(asked.back(), 600'000);
    EXPECT_LT(asked.back(), 600'000 + 16'667);
}

}  // namespace
