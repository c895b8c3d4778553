// Damaged or extreme record texts under every kind of key: the app's records load, one error names
// the key, the text is set aside, and the next start reads what was saved back without a word.
#include <climits>
#include <fstream>
#include <sstream>

#include "game/DataTheme.h"
#include "game/DataUser.h"
#include "game/model/TableModel.h"
#include "records/DataCardStatistic.h"
#include "records/DataStatistics.h"
#include "records/GameSaveData.h"
#include "records/records_fixture.h"

#include "model_fixture.h"

namespace {

using records::GameSaveData;

// Opening and closing brackets balance, so the text stays well formed and depth is its one oddity:
// Nested(2) is "[[]]", and Nested(60000) is 120000 characters long.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class DamagedRecordsTest : public records_test::RecordsTest {
  protected:
    // Fetching the four instances brings the app's records up after a Restart, so a complaint
    // about a stored text has reached mErrors by the time this returns.
    void StartAll() {
        records::DataStatistics::Instance();
        records::DataCardStatistic::Instance();
        game::DataTheme::Instance();
        game::DataUser::Instance();
    }
};

TEST_F(DamagedRecordsTest, UnreadableTextIsSetAsideOnce) {
    struct Case {
        const char* key;
        std::string text;
    };
    // Three kinds of damage: nesting far deeper than a record needs, valid JSON whose top level is
    // not an object, and a "playtimes" value that is a huge number or a huge string.
    const Case cases[] = {
        {records::DataStatistics::kSaveKey, "{\"playtimes\":" + Nested(60000) + "}"},
        {records::DataCardStatistic::kDrawOneKey, Nested(33)},
        {game::DataTheme::ThemeSaveName, "{\"mBgId\":" + Nested(50000) + "}"},
        {game::GAME_PLAYING_STATE_KEY, "{\"mAllCardIDList\":" + Nested(50000) + "}"},
        {game::GAME_PLAYING_STATE_KEY, "[1,2,3]"},
        {game::GAME_PLAYING_STATE_KEY, "\"x\""},
        {game::GAME_PLAYING_STATE_KEY, "42"},
        {game::GAME_PLAYING_STATE_KEY, "null"},
        {records::DataStatistics::kSaveKey, "{\"playtimes\":[" + std::string(100000, '7') + "]}"},
        {records::DataStatistics::kSaveKey, "{\"playtimes\":\"" + std::string(100000, 'y') + "\"}"},
    };
    for (const Case& c : cases) {
        // Several rows share a key, so the trace adds the start of the text, cut to 40 characters
        // because some texts run past 100000.
        SCOPED_TRACE(std::string(c.key) + " " + c.text.substr(0, 40));
        Store().SetString(c.key, c.text);
        // Emptied after the text is stored and before the start that reads it, so errors of the
        // previous row are not counted here.
        mErrors.clear();
        Restart();
        StartAll();
        // One error means the undamaged records loaded silently too. It has to be an ASSERT,
        // because the next lines read mErrors[0].
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find(c.key), std::string::npos) << mErrors[0].substr(0, 300);
        EXPECT_LT(mErrors[0].size(), 800u) << "a stored value is never printed whole";
        // Binary mode keeps line-ending translation out of the comparison, which is byte for byte.
        std::ifstream in(GameSaveData::Instance().LastSetAsideFile(), std::ios::binary);
        std::stringstream copy;
        copy << in.rdbuf();
        // EXPECT_EQ would print both strings on a mismatch, up to 120000 characters or so;
        // comparing inside EXPECT_TRUE keeps the output short.
        EXPECT_TRUE(copy.str() == c.text);
        mErrors.clear();
        Restart();
        StartAll();
        // The streamed mErrors[0] is evaluated on failure alone, when the list has an element, so
        // an empty list is not indexed.
        EXPECT_TRUE(mErrors.empty()) << mErrors[0];
    }
}

TEST_F(DamagedRecordsTest, ThemeIdsOutOfRangeAreCorrected) {
    // The first row is one past each upper limit (the accepted ids at the end are 35, 8 and 26);
    // the second has negative ids and the largest int.
    const char* texts[] = {
        R"({"mBgId":36,"mCardFaceId":9,"mCardBackId":27})",
        R"({"mBgId":-3,"mCardFaceId":-1,"mCardBackId":2147483647})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Store().SetString(game::DataTheme::ThemeSaveName, text);
        mErrors.clear();
        Restart();
        auto& theme = game::DataTheme::Instance();
        EXPECT_EQ(theme.GetBgId(), 0);
        EXPECT_EQ(theme.GetCardFaceId(), 0);
        EXPECT_EQ(theme.GetCardBackId(), 0);
        // Three bad ids in one record still make a single error.
        ASSERT_EQ(mErrors.size(), 1u);
        EXPECT_NE(mErrors[0].find("DataTheme"), std::string::npos);
        // Reading the flushed text shows that the correction was saved, not just applied in
        // memory, so the next start finds valid ids.
        EXPECT_EQ(Store().FlushedString(game::DataTheme::ThemeSaveName),
                  R"({"mBgId":0,"mCardFaceId":0,"mCardBackId":0})");
    }
    // The largest ids in range stay as they are.
    Store().SetString(game::DataTheme::ThemeSaveName, R"({"mBgId":35,"mCardFaceId":8,"mCardBackId":26})");
    mErrors.clear();
    Restart();
    EXPECT_EQ(game::DataTheme::Instance().GetCardBackId(), 26);
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(DamagedRecordsTest, CountersAtTheLimitStayThere) {
    // 2147483647 is INT_MAX, so one plain increment would overflow a signed int, which is
    // undefined behavior. The counters have to stop there instead.
    Store().SetString(records::DataStatistics::kSaveKey,
                      R"({"playtimes":2147483647,"wintimes":2147483647,"apptimes":2147483647})");
    Store().SetString(records::DataCardStatistic::kDrawOneKey,
                      R"({"gamePlayTime":2147483647,"gameWinTime":2147483647,"gameWinStreak":2147483647,)"
                      R"("lastGameResult":true,"mAllScore":2147483647})");
    // Small values here make the totals overflow on their own: INT_MAX + 5 games and INT_MAX + 9
    // points, even when draw one's counters hold still.
    Store().SetString(records::DataCardStatistic::kDrawThreeKey, R"({"gamePlayTime":5,"mAllScore":9})");
    Restart();
    auto& statistics = records::DataStatistics::Instance();
    statistics.OpenApp();
    statistics.WinBattle();
    auto& cards = records::DataCardStatistic::Instance();
    cards.SetGameStats(records::DataCardStatistic::kDrawOneMode, true, 500, 90, 300);
    EXPECT_EQ(statistics.AppTimes(), INT_MAX);
    EXPECT_EQ(statistics.PlayTimes(), INT_MAX);
    const records::CardStatistic& one = cards.GetDraw1Statictis();
    EXPECT_EQ(one.gamePlayTime, INT_MAX);
    EXPECT_EQ(one.gameWinTime, INT_MAX);
    EXPECT_EQ(one.gameWinStreak, INT_MAX);
    EXPECT_EQ(one.mAllScore, INT_MAX);
    EXPECT_EQ(cards.GetTotalStats().gamePlayTime, INT_MAX);
    EXPECT_EQ(cards.GetTotalStats().mAllScore, INT_MAX);
}

TEST_F(DamagedRecordsTest, ResumedCountersAtTheLimitStayThere) {
    game::GamePlayingState record = game_test::RecordOf(game_test::Table().Stock("AS 2S").Tableau({"KH"}));
    // The resumed numbers feed the moves, the seconds and the score, so each starts at its limit.
    // The stock has cards, which makes TapStock a real move that tries to count.
    record.mElementList = {INT_MAX, INT_MAX, INT_MAX};
    game::TableModel table;
    ASSERT_TRUE(table.StartLastGame(record));
    table.TapStock();
    for (int i = 0; i < 3; ++i) table.AddSecond();
    table.AddScore(INT_MAX, true);
    EXPECT_EQ(table.mMoveNum, INT_MAX);
    EXPECT_EQ(table.mTimeNum, INT_MAX);
    EXPECT_EQ(table.mScoreNum, INT_MAX);
    // Plain addition would take INT_MAX to -1 with the first INT_MIN and below the int range with
    // the second, so the score must stop at INT_MIN rather than wrap.
    table.AddScore(INT_MIN, false);
    table.AddScore(INT_MIN, true);
    EXPECT_EQ(table.mScoreNum, INT_MIN);
}

// The records one game result changes reach the store together, in one flush.
TEST_F(DamagedRecordsTest, OneGameResultIsOneSave) {
    records::DataStatistics::Instance();
    records::DataCardStatistic::Instance();
    // Both instances exist before the count is taken, so anything their loading flushes is not
    // charged to the game result.
    const int before = Store().FlushCount();
    {
        // A batch holds flushes back until its scope ends. The closing brace is therefore part of
        // the test, and the counts after it depend on the destructor having run.
        const GameSaveData::Batch oneResult;
        records::DataStatistics::Instance().LoseBattle();
        {
            const GameSaveData::Batch nested;
            records::DataCardStatistic::Instance().SetGameStats(0, false, 0, 0, 0);
        }
        // The nested batch has already ended here, yet nothing is flushed: the outermost one
        // decides.
        EXPECT_EQ(Store().FlushCount(), before);
        EXPECT_EQ(Store().FlushedString(records::DataStatistics::kSaveKey).find("\"playtimes\":1"),
                  std::string::npos);
    }
    EXPECT_EQ(Store().FlushCount(), before + 1);
    EXPECT_NE(Store().FlushedString(records::DataStatistics::kSaveKey).find("\"playtimes\":1"), std::string::npos);
    // SetGameStats was called with mode 0, and its game is expected under the draw-three key.
    EXPECT_NE(Store().FlushedString(records::DataCardStatistic::kDrawThreeKey).find("\"gamePlayTime\":1"),
              std::string::npos);
}

}  // namespace
