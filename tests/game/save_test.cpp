/*
 * Checks that a game in progress survives being written to the store and read back. A table model
 * fills a GamePlayingState, GameSaveData stores it under a key, and after a restart a second model
 * is started from the loaded record. Piles, faces and open-card records are then compared as text.
 * Other tests save in the middle of a drag or an undo, or load records that are incomplete or
 * damaged.
 */
#include "records/GameSaveData.h"
#include "records/records_fixture.h"

#include "model_fixture.h"

namespace {

using namespace game;
using game_test::CardId;
using game_test::Pile;
using game_test::Table;
using records::GameSaveData;

// Appends the open-card records of the seven tableau piles to the 13 piles, since scoring reads
// those records and a plain snapshot would not show a difference in them.
std::vector<std::string> WithOpenRecords(const TableModel& table) {
    std::vector<std::string> out = game_test::Snapshot(table);
    for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT; ++id) {
        out.push_back(game_test::Names(table.GetSlotByUC(id).GetOpenCardList()));
    }
    return out;
}

std::vector<int> Deal() {
    std::vector<int> ids;
    // 19 shares no factor with 52, so the 52 steps hit every id once: 7, 26, 45, then 64 - 52 =
    // 12, and so on. The deal is mixed yet the same on each run.
    for (int i = 0; i < CARD_COUNT; ++i) ids.push_back((i * 19 + 7) % CARD_COUNT);
    return ids;
}

class SaveTest : public records_test::RecordsTest {
  protected:
    // Saves the table as the game screen does, closes the app, starts it again and resumes.
    void SaveRestartResume(const TableModel& table, TableModel& resumed, GamePlayingState extra = {}) {
        // The caller's extra supplies the fields that do not come from the table, such as the
        // daily date and wand count. A failed ASSERT below leaves only this helper, and the
        // calling test goes on.
        GamePlayingState record = extra;
        ASSERT_TRUE(table.SaveCardList(record));
        GameSaveData::Instance().Save(GAME_PLAYING_STATE_KEY, record);
        Restart();
        std::optional<GamePlayingState> loaded =
            GameSaveData::Instance().Load<GamePlayingState>(GAME_PLAYING_STATE_KEY);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, record);
        ASSERT_TRUE(resumed.StartLastGame(*loaded));
    }
};

TEST_F(SaveTest, RoundTripAcrossARestart) {
    for (bool draw3 : {false, true}) {
        TableModel table;
        table.StartNewGame(Deal(), draw3);
        // Play a little of everything.
        for (int i = 0; i < 12; ++i) {
            // When the stock gives nothing the waste is turned back. Then each other pile is
            // tapped from its bottom card up until one tap moves something.
            if (!table.TapStock().Applied()) table.ResetDeckCard();
            for (int id = 1; id < SLOT_COUNT; ++id) {
                const int n = table.GetSlotByUC(id).Count();
                for (int k = 0; k < n; ++k) {
                    if (table.TapCard(id, k).Applied()) break;
                }
            }
        }
        for (int s = 0; s < 75; ++s) table.AddSecond();
        ASSERT_GT(table.mMoveNum, 12);

        GamePlayingState daily;
        daily.mGameMode = 1;
        daily.mDailyChallengeYear = 2026;
        daily.mDailyChallengeMonth = 3;
        daily.mDailyChallengeDate = 14;
        daily.mDailyChallengeId = 76;
        daily.mMagicWandTime = 2;
        TableModel resumed;
        SaveRestartResume(table, resumed, daily);
        EXPECT_EQ(WithOpenRecords(resumed), WithOpenRecords(table));
        EXPECT_EQ(resumed.mMoveNum, table.mMoveNum);
        EXPECT_EQ(resumed.mScoreNum, table.mScoreNum);
        EXPECT_EQ(resumed.mTimeNum, 75);
        EXPECT_EQ(resumed.isDraw3Card, draw3);
        EXPECT_TRUE(resumed.GetMoveHistory().GetMoveList().empty()) << "a resumed game has nothing to undo";
        EXPECT_TRUE(mErrors.empty());
    }
}

TEST_F(SaveTest, StoredTextKeepsTheRecordShape) {
    TableModel table;
    ASSERT_TRUE(table.StartLastGame(game_test::RecordOf(
        Table().Stock("#5D").Waste("6D").Tableau({"#4C 9H"}).Foundation({"", "AH"}).Draw3())));
    table.AddMove(3);
    GamePlayingState record = GamePlayingState::Default(2026, 3, 15);
    ASSERT_TRUE(table.SaveCardList(record));
    GameSaveData::Instance().Save(GAME_PLAYING_STATE_KEY, record);
    // The whole text is compared, so renaming or reordering a member fails here. The lists run
    // stock, waste, seven tableau piles, four foundations: 4C is 29, 9H is 21, and AH (13) is in
    // the second foundation.
    EXPECT_EQ(
        Store().FlushedString("GamePlayingState"),
        R"({"mAllCardIDList":[[43],[44],[29,21],[],[],[],[],[],[],[],[13],[],[]],)"
        R"("mAllCardFlipList":[[false,true],[],[],[],[],[],[]],"mElementList":[3,0,0],"mCurrentCardList":[],)"
        R"("isDrawOneCard":false,"mGameMode":0,"mDailyChallengeCalendarPageIndex":11,"mDailyChallengeYear":2026,)"
        R"("mDailyChallengeMonth":3,"mDailyChallengeDate":15,"mDailyChallengeId":77,"mMagicWandTime":5})");
}

TEST_F(SaveTest, MissingMembersKeepTheirDefaults) {
    Store().SetString(GAME_PLAYING_STATE_KEY, R"({"mElementList":[4,5,60],"isDrawOneCard":false})");
    std::optional<GamePlayingState> loaded =
        GameSaveData::Instance().Load<GamePlayingState>(GAME_PLAYING_STATE_KEY);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->mMagicWandTime, 5);
    EXPECT_EQ(loaded->mDailyChallengeCalendarPageIndex, 11);
    // Without card lists the record still loads, but StartLastGame has to turn it down.
    EXPECT_FALSE(loaded->HasTable());
    TableModel table;
    EXPECT_FALSE(table.StartLastGame(*loaded)) << "no table to resume";
}

TEST_F(SaveTest, CardsInTheHandCountAsOnTheirSourcePile) {
    TableModel table;
    table.StartNewGame(Deal(), false);
    const auto before = WithOpenRecords(table);
    // The drag is never ended, so the save happens with the card off its pile; it must be written
    // back to pile 12.
    ASSERT_TRUE(table.BeginDrag(12, 6));  // the top card of pile 7
    TableModel resumed;
    SaveRestartResume(table, resumed);
    EXPECT_EQ(WithOpenRecords(resumed), before);
}

TEST_F(SaveTest, AnUndoneDrawIsBackOnTheStockInOrder) {
    TableModel table;
    table.StartNewGame(Deal(), true);
    table.SetHoldFlights(true);
    const auto before = game_test::Snapshot(table);
    TableChange draw = table.TapStock();
    // The draw is landed first so that Undo starts from a settled table. The undo's own flights
    // are left in the air, and a save at that moment must already list the three cards on the
    // stock in their old order.
    for (int id : draw.mBusySlots) table.LandFlight(id);
    TableChange undo = table.Undo();
    ASSERT_EQ(undo.mKind, ChangeKind::Undo);
    ASSERT_FALSE(undo.mBusySlots.empty()) << "the cards are still flying back";
    TableModel resumed;
    SaveRestartResume(table, resumed);
    EXPECT_EQ(game_test::Snapshot(resumed), before);
}

TEST_F(SaveTest, NothingToResumeClearsTheTableLists) {
    TableModel table;
    table.StartLastGame(game_test::RecordOf(Table().Foundation({"AS", "AH"})));
    // The record starts with an older table in it; clearing the lists keeps that one from being
    // resumed by mistake.
    GamePlayingState record = game_test::RecordOf(Table().Stock("#5D"));
    EXPECT_FALSE(table.SaveCardList(record));
    EXPECT_TRUE(record.mAllCardIDList.empty());
    EXPECT_TRUE(record.mAllCardFlipList.empty());
    EXPECT_TRUE(record.mElementList.empty());
}

TEST_F(SaveTest, BrokenTableIsLoggedAndPlayable) {
    GamePlayingState record = game_test::RecordOf(Table().Tableau({"#4C 9H", "9H 8S"}));
    record.mAllCardFlipList[0] = {false, false};  // a face-down top would stall the pile for good
    record.mAllCardFlipList.resize(1);            // pile 2's faces are missing
    TableModel table;
    // Damage is repaired, not rejected: the start succeeds, and each pile ends with a face-up top
    // card.
    ASSERT_TRUE(table.StartLastGame(record));
    EXPECT_EQ(Pile(table, 6), "#4C 9H");
    EXPECT_EQ(Pile(table, 7), "8S") << "the repeated 9H takes no second card; missing faces lie down, top up";
    EXPECT_FALSE(mErrors.empty());
}

}  // namespace
