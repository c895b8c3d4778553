// The table's records and catalogue: the theme record and the game-in-progress record as stored,
// the picture catalogue's sizes, the drag threshold by dpi; and the daily fields of a saved game
// across a restart.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AdaptingEventSystemDragThreshold.h"
#include "game/DataTheme.h"
#include "game/DataUser.h"
#include "table_fixture.h"

namespace {

using namespace game;

// The store belongs to the fixture's device, not to the run, so records written in one launch are
// there for the next after Restart.
class TableRecords : public table_test::TableTest {};

TEST_F(TableRecords, FirstRunWritesBothRecordsWithTheirDefaults) {
    Start();
    // Comparing the whole text also fixes the member names and their order in the stored record.
    EXPECT_EQ(mStore->FlushedString("ThemeSaveName"), R"({"mBgId":0,"mCardFaceId":0,"mCardBackId":0})");
    const GamePlayingState& state = DataUser::Instance().GetDataGamePlayingSave();
    EXPECT_EQ(state.mMagicWandTime, 5);
    EXPECT_EQ(state.mDailyChallengeYear, 2026);
    EXPECT_EQ(state.mDailyChallengeMonth, 3);
    EXPECT_EQ(state.mDailyChallengeDate, 15);
    // The id is the day plus 31 for each month before it, here 15 + 62 = 77. The date itself comes
    // from the clock the fixture sets to 15 March 2026.
    EXPECT_EQ(state.mDailyChallengeId, 15 + 3 * 31 - 31);
    EXPECT_TRUE(state.isDrawOneCard);
    EXPECT_FALSE(mStore->FlushedString(GAME_PLAYING_STATE_KEY).empty());
}

// The first launch reads records with a single member each; the second reads text that is not
// JSON, and the wand count returns to the default 5 instead of keeping the 2 loaded before.
TEST_F(TableRecords, MissingMembersKeepDefaultsAndUnreadableTextIsSetAside) {
    mStore->SetString(GAME_PLAYING_STATE_KEY, R"({"mMagicWandTime":2})");
    mStore->SetString("ThemeSaveName", R"({"mCardBackId":12})");
    Start();
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), 2);
    EXPECT_EQ(DataUser::Instance().GetDataGamePlayingSave().mDailyChallengeDate, 15);
    EXPECT_EQ(DataTheme::Instance().GetCardBackId(), 12);
    EXPECT_EQ(DataTheme::Instance().GetBgId(), 0);

    mStore->SetString(GAME_PLAYING_STATE_KEY, "{not json");
    errors.clear();
    Restart();
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), 5);
    EXPECT_FALSE(errors.empty());
}

TEST_F(TableRecords, WandUsesNeverGoBelowZeroAndThemeChangesSaveAtOnce) {
    Start();
    // Taking 9 from the default 5 stops at 0. Adding 1 then gives 1, which would be -3 if the
    // shortfall were remembered.
    DataUser::Instance().DecreaseMagicTime(9);
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), 0);
    DataUser::Instance().AddMagicTime(1);
    DataTheme::Instance().UpdateThemeData(4, 2, 12);
    Restart();
    EXPECT_EQ(DataUser::Instance().GetMagicTime(), 1);
    EXPECT_EQ(mStore->FlushedString("ThemeSaveName"), R"({"mBgId":4,"mCardFaceId":2,"mCardBackId":12})");
}

TEST_F(TableRecords, CatalogueHoldsEverySetAndCardsWearTheChosenOnes) {
    Start();
    const ManagerSprite& sprites = ManagerSprite::Instance();
    EXPECT_EQ(sprites.mBgList.size(), 36u);
    // Has to stop the test on failure, because set 3 is indexed further down.
    ASSERT_EQ(sprites.mCardFaceList.size(), 9u);
    for (const auto& set : sprites.mCardFaceList) EXPECT_EQ(set.size(), 52u);
    EXPECT_EQ(sprites.mCardBackList.size(), 27u);
    DataTheme::Instance().UpdateThemeData(0, 3, 7);
    board().SetCardFrontSkin();
    board().SetCardBackSkin();
    UICard* card = board().CardById(25);
    // The first index is the chosen face set, the second the card id.
    EXPECT_EQ(card->mCardFrontFace->GetSprite().name, sprites.mCardFaceList[3][25].name);
    EXPECT_EQ(card->mCardBackFace->GetSprite().name, sprites.mCardBackList[7].name);
    errors.clear();
    // Nine sets have the indexes 0 to 8, so 9 is the first one out of range: the lookup gives an
    // empty sprite and logs an error.
    EXPECT_FALSE(sprites.CardFace(9, 0));
    EXPECT_FALSE(errors.empty());
}

// The arguments are screen dpi, base threshold and reference dpi: 8 * 160 / 100 = 12.8 gives 13,
// where cutting off the fraction would give 12.
TEST(DragThreshold, ScalesWithDpiRounded) {
    EXPECT_EQ(AdaptingEventSystemDragThreshold::ThresholdFor(100, 8, 100), 8);
    EXPECT_EQ(AdaptingEventSystemDragThreshold::ThresholdFor(400, 8, 100), 32);
    EXPECT_EQ(AdaptingEventSystemDragThreshold::ThresholdFor(160, 8, 100), 13);  // 12.8
    EXPECT_EQ(AdaptingEventSystemDragThreshold::ThresholdFor(420, 8, 100), 34);  // 33.6
}

TEST_F(TableRecords, DailyGameResumesWithItsDateAndDrawModeAfterRestart) {
    Start();
    // False selects draw three, as the isDraw3Card check after the restart shows.
    records::DataSetting::Instance().SetGameCardNum(false);
    mNextDeal = table_test::OrderedDeal();
    ShowAndPlay();
    // The daily screen sets the date, then deals.
    host.SetCurrentGameDailyState(4, 2026, 2, 9, 9 + 31);
    host.SetCurrentGameMode(ManagerConfig::GameMode::daily);
    ui().StartNewGame();
    Settle();
    // In the ordered deal, card 0 is an Ace and the sole card of the first pile, so the tap sends
    // it to a foundation and leaves that pile empty.
    TapCard(0);
    Settle();
    // Lets the game clock pass its first second, so that the time read back later is 1 and not the
    // starting 0.
    RunFor(1.2);
    ui().OnApplicationPause(true);

    Restart();
    // Start has replaced the host with a fresh one in normal mode with a zero date, so the daily
    // values below must come from the saved game. mNextDeal is still set, but a new deal would put
    // the Ace back on its pile.
    ShowAndPlay();
    EXPECT_EQ(host.mode, ManagerConfig::GameMode::daily);
    EXPECT_EQ(host.year, 2026);
    EXPECT_EQ(host.month, 2);
    EXPECT_EQ(host.date, 9);
    EXPECT_EQ(host.id, 40);
    EXPECT_TRUE(ui().isDraw3Card);
    EXPECT_EQ(ui().mTextModeName->GetText(), "Daily");
    EXPECT_EQ(ui().mTimeNum(), 1);
    EXPECT_EQ(ui().mTextTime->GetText(), "00:01");
    EXPECT_EQ(ui().mScoreNum(), 20);
    // Same faces: only each pile's top card is up, the Ace is on a foundation.
    for (int id = FIRST_PLAY_SLOT_ID; id < SLOT_COUNT; ++id) {
        const auto& cards = board().GetSlotByUC(id)->mCardList;
        // The emptied first pile passes without a check, as the inner loop has nothing to visit.
        for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->mFlip, i + 1 == cards.size()) << id;
    }
    // Slot 2 is the first foundation, behind stock 0 and waste 1, and holds just the Ace.
    EXPECT_EQ(board().GetSlotByUC(2)->mCardList.size(), 1u);
}

}  // namespace
