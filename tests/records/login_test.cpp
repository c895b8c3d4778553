/*
 * Follows the login counter over a series of app starts on chosen dates. isNewDay() is not a plain
 * query: when the day differs from the stored one it saves the new day and raises the count, so it
 * has to be called before GetContinuousLoginDays() and answers false when asked again on the same
 * day.
 */
#include "records/DataLogin.h"
#include "records_fixture.h"

namespace {

using records::DataLogin;

class LoginTest : public records_test::RecordsTest {
  protected:
    // One app start on that date: a new run asks once.
    bool StartOn(int year, int month, int day) {
        GetClock().Set(year, month, day, 9);
        Restart();
        return DataLogin::Instance().isNewDay();
    }
};

TEST_F(LoginTest, StartsCountDaysOfTheMonth) {
    struct Start {
        int month, day;
        bool isNew;
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Start> starts;
    };
    // Only the day of the month is stored, so 3/5 followed by 4/5 is not a new day, while 5/1, 5/3
    // and 5/9 count 1, 2, 3 despite the gaps. After 7 the count begins again: 6/7 gives 7 and 6/8
    // gives 1.
    const Case cases[] = {
        {"new install, then the same day", {{3, 15, true, 1}, {3, 15, false, 1}}},
        {"first of the month installs", {{5, 1, true, 1}, {5, 1, false, 1}}},
        {"same day of another month", {{3, 5, true, 1}, {4, 5, false, 1}}},
        {"days need not follow", {{5, 1, true, 1}, {5, 3, true, 2}, {5, 9, true, 3}}},
        {"clock set back", {{5, 9, true, 1}, {5, 3, true, 2}}},
        {"eighth day starts again",
         {{6, 1, true, 1},
          {6, 2, true, 2},
          {6, 3, true, 3},
          {6, 4, true, 4},
          {6, 5, true, 5},
          {6, 6, true, 6},
          {6, 7, true, 7},
          {6, 8, true, 1},
          {6, 9, true, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetString(DataLogin::kSaveKey, "");
        for (const Start& s : c.starts) {
            SCOPED_TRACE(testing::Message() << s.month << "/" << s.day);
            EXPECT_EQ(StartOn(2026, s.month, s.day), s.isNew);
            EXPECT_EQ(DataLogin::Instance().GetContinuousLoginDays(), s.count);
        }
    }
}

TEST_F(LoginTest, StoredCountsOutsideTheCycle) {
    // The date asked is the 4th, so each row is a new day. The largest int goes to 1 without
    // overflowing, -3 is simply raised to -2, a missing count starts at 1, and 6 becomes 7 with
    // the unknown member ignored.
    const std::pair<const char*, int> cases[] = {
        {R"({"currentLoginDate":3,"continuousLoginDays":2147483647})", 1},
        {R"({"currentLoginDate":3,"continuousLoginDays":-3})", -2},
        {R"({"currentLoginDate":3})", 1},
        {R"({"continuousLoginDays":6,"extra":[1]})", 7},
    };
    for (auto [text, count] : cases) {
        Store().SetString(DataLogin::kSaveKey, text);
        EXPECT_TRUE(StartOn(2026, 3, 4)) << text;
        EXPECT_EQ(DataLogin::Instance().GetContinuousLoginDays(), count) << text;
    }
}

TEST_F(LoginTest, StoredTextAndSecondQuestionInOneRun) {
    GetClock().Set(2026, 5, 20);
    Restart();
    // Creating the record stores the day before, 19, with a count of 0, so the first question on
    // the 20th is answered with true and gives 1.
    DataLogin::Instance();
    EXPECT_EQ(Store().FlushedString("SevenDaysLogin"), R"({"currentLoginDate":19,"continuousLoginDays":0})");
    EXPECT_TRUE(DataLogin::Instance().isNewDay());
    EXPECT_EQ(Store().FlushedString("SevenDaysLogin"), R"({"currentLoginDate":20,"continuousLoginDays":1})");
    EXPECT_FALSE(DataLogin::Instance().isNewDay());
    // A day change during the run is noticed when asked again.
    GetClock().Set(2026, 5, 21);
    EXPECT_TRUE(DataLogin::Instance().isNewDay());
    EXPECT_EQ(DataLogin::Instance().GetContinuousLoginDays(), 2);
}

}  // namespace
