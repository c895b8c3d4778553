// The rating prompt's counting, its gates, the answers and the stored record.
#include "services/GameRate.h"

#include <string>
#include <vector>

#include "ads/ads_fixture.h"

namespace {

using services::GameRate;

class GameRateTest : public adstest::AdsTest {
  protected:
    // Every test starts from an install that may be prompted; a test that restarts the app and
    // needs this again asks for it itself.
    GameRateTest() { Eligible(); }
    // Ads on, rate interval 3, an install that is not classified isDog.
    void Eligible() { Configure(true, false, "3"); }
    // An empty interval leaves the option out altogether, which is a different case from an
    // interval of "0". With (true, false, "3") the text becomes "ad_is_open=1;rate_interval=3".
    void Configure(bool adIsOpen, bool isDog, const std::string& interval) {
        remote["app_opts"] = std::string("ad_is_open=") + (adIsOpen ? "1" : "0") +
                             (interval.empty() ? "" : ";rate_interval=" + interval);
        Classified(isDog);
        ReadRemote();
    }
    // The wins (1-based) at which the prompt came, over `wins` wins.
    std::vector<int> PromptsOver(int wins) {
        std::vector<int> at;
        for (int w = 1; w <= wins; ++w) {
            // IsShowRate is no plain query: while the gates are open, each call counts one win. It
            // must be called exactly once per win, or the later prompts shift.
            if (GameRate::Instance().IsShowRate()) at.push_back(w);
        }
        return at;
    }
    std::string Stored() { return device().Store().GetString("GameRateClass"); }
};

TEST_F(GameRateTest, ComesAtEveryIntervalthCountedWinUntilAnswered) {
    EXPECT_EQ(PromptsOver(9), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Stored(), R"({"askedRateTimes":9,"isRated":false})");
    GameRate::Instance().Rate(2);
    EXPECT_TRUE(GameRate::Instance().rated());
    EXPECT_TRUE(PromptsOver(9).empty());
    // Nine more wins after the answer leave the count at 9, so an answer stops the counting as
    // well as the prompt.
    EXPECT_EQ(Stored(), R"({"askedRateTimes":9,"isRated":true})");
}

TEST_F(GameRateTest, GatesDecideWhetherAWinIsCounted) {
    struct Case {
        bool adIsOpen;
        bool isDog;
        const char* interval;  // empty: the option is missing
        std::vector<int> prompts;
        int counted;
    };
    // An interval that is zero, negative or missing suppresses the prompt but still counts all six
    // wins. Ads switched off or isDog stop the counting itself, so the count stays 0.
    const Case cases[] = {
        {true, false, "3", {3, 6}, 6}, {true, false, "1", {1, 2, 3, 4, 5, 6}, 6},
        {true, false, "0", {}, 6},     {true, false, "-3", {}, 6},
        {true, false, "", {}, 6},      {false, false, "3", {}, 0},
        {true, true, "3", {}, 0},
    };
    for (const auto& c : cases) {
        Restart();
        // The store outlives Restart, so the record of the case before is blanked here; otherwise
        // its count or its answer would carry over.
        device().Store().SetString("GameRateClass", "");
        Configure(c.adIsOpen, c.isDog, c.interval);
        std::string label = std::to_string(&c - cases);
        EXPECT_EQ(PromptsOver(6), c.prompts) << label;
        EXPECT_EQ(GameRate::Instance().Record().askedRateTimes, c.counted) << label;
    }
}

TEST_F(GameRateTest, AnyAnswerEndsTheAskingAndOnlyFiveStarsOpenTheStorePage) {
    for (int star = 0; star <= 5; ++star) {
        Restart();
        device().Store().SetString("GameRateClass", "");
        std::vector<std::vector<std::string>> opened;
        // The lambda holds `opened` by reference, and that vector dies with each pass of the loop.
        // The next pass installs a new spawner before it rates, and the last one is cleared after
        // the loop.
        device().Android().SetSpawner([&](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        GameRate::Instance().Rate(star);
        EXPECT_TRUE(GameRate::Instance().rated()) << star;
        if (star == 5) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].back(), std::string(platform::AndroidServices::kStoreWebPage) +
                                            device().Android().PackageName());
        } else {
            EXPECT_TRUE(opened.empty()) << star;
        }
        // Read back by the next start of the app.
        Restart();
        EXPECT_TRUE(GameRate::Instance().rated()) << star;
    }
    device().Android().SetSpawner(nullptr);
}

TEST_F(GameRateTest, CountSurvivesARestartAndUnreadableRecordsStartAfresh) {
    PromptsOver(2);
    Restart();
    Eligible();
    // Two wins before the restart and one after make three. PromptsOver numbers wins from its own
    // start, so the prompt shows up as win 1.
    EXPECT_EQ(PromptsOver(1), (std::vector<int>{1}));  // the third counted win overall
    // A string stands where the count should be a number; the record then reads as zero wins and
    // no answer.
    device().Store().SetString("GameRateClass", R"({"askedRateTimes":"x"})");
    Restart();
    EXPECT_EQ(GameRate::Instance().Record().askedRateTimes, 0);
    EXPECT_FALSE(GameRate::Instance().rated());
}

}  // namespace
