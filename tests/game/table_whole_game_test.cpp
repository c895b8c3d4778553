// Whole games on screen: a delivered level dealt on the game screen and its solver line played
// through the pointer path (taps on the stock and the refill control, drags of cards released over
// their destination piles), frames stepped, to the win; in draw one and in draw three.
#include <algorithm>
#include <sstream>

#include "game/DataUser.h"
#include "level_lines.h"
#include "line_player.h"
#include "records/DataStatistics.h"
#include "table_fixture.h"

namespace {

using namespace game;
using game_test::LinePlayer;

class WholeGameOnScreen : public table_test::TableTest {
  protected:
    // Plays the line; with `autoFinish`, stops at the first moment the automatic-finish button shows
    // and presses it.
    void PlayLevel(size_t row, bool draw3, bool autoFinish = false) {
        const game_test::DeliveredLevels levels;
        ASSERT_LT(row, levels.rows.size());
        std::istringstream both(levels.solutions[row]);
        std::string one, three;
        both >> one >> three;
        std::optional<std::vector<LineMove>> line = game_test::DecodeLevelLine(draw3 ? three : one);
        ASSERT_TRUE(line);

        Start();
        records::DataSetting::Instance().SetGameCardNum(!draw3);
        mNextDeal = levels::SplitLineToListInt(levels.rows[row]);
        ShowAndPlay();
        ASSERT_EQ(ui().isDraw3Card, draw3);

        int won = 0;
        LinePlayer player(ui(), [this] { Frame(); });
        for (size_t i = 0; i < line->size(); ++i) {
            ASSERT_EQ(player.Play((*line)[i]), "") << "move " << i;
            if (ui().mFinishedGame) {
                won = 1;
                break;
            }
            ASSERT_TRUE(Settle()) << "move " << i;
            if (autoFinish && ui().mBtnAutoPlay->ActiveSelf()) {
                Press(ui().mBtnAutoPlay);
                ASSERT_TRUE(ui().isAutoPlay);
                EXPECT_TRUE(ui().mMask->ActiveSelf());
                EXPECT_TRUE(DataUser::Instance().GetDataGamePlayingSave().HasTable());  // saved at the start
                // Every flight runs at 0.45 of its time: a 0.23 s flight lands within 7 frames.
                int longest = 0;
                int busy[WIN_SLOT_COUNT] = {};
                size_t cardsBefore[WIN_SLOT_COUNT] = {};
                for (int f = 0; f < 60 * 60 && !ui().mFinishedGame; ++f) {
                    Frame();
                    for (int k = 0; k < WIN_SLOT_COUNT; ++k) {
                        const int id = FIRST_WIN_SLOT_ID + k;
                        const size_t cards = table().GetSlotByUC(id).mCardList.size();
                        // A new card starts a new flight.
                        if (cards != cardsBefore[k]) busy[k] = 0;
                        cardsBefore[k] = cards;
                        busy[k] = table().GetSlotState(id) == SlotState::Animation ? busy[k] + 1 : 0;
                        longest = std::max(longest, busy[k]);
                    }
                }
                EXPECT_LE(longest, 8);
                EXPECT_GT(longest, 0);
                won = ui().mFinishedGame ? 1 : 0;
                break;
            }
        }
        EXPECT_EQ(won, 1);
        if (!autoFinish) {
            EXPECT_EQ(ui().mMoveNum(), static_cast<int>(line->size()));
        }
        EXPECT_GT(line->size(), 60u);
        int onFoundations = 0;
        for (int id = FIRST_WIN_SLOT_ID; id < FIRST_PLAY_SLOT_ID; ++id)
            onFoundations += board().GetSlotByUC(id)->mCardList.size();
        EXPECT_EQ(onFoundations, CARD_COUNT);
        RunFor(0.5);
        EXPECT_EQ(records::DataStatistics::Instance().WinTimes(), 1);
        EXPECT_FALSE(DataUser::Instance().GetDataGamePlayingSave().HasTable());
        EXPECT_FALSE(ui().isCounting);
        EXPECT_FALSE(ui().mMask->ActiveSelf());
    }
};

TEST_F(WholeGameOnScreen, DrawOne) {
    PlayLevel(0, false);
    // The bar's play button leads on through the menu.
    const int playedBefore = records::DataStatistics::Instance().PlayTimes();
    Press(ui().GetNode()->Find("Safe/Bottom/Bar/BtnPlay"));
    EXPECT_EQ(host.shown, (std::vector<std::string>{"ShowWin", "ShowMenu"}));
    EXPECT_EQ(records::DataStatistics::Instance().PlayTimes(), playedBefore);
}

TEST_F(WholeGameOnScreen, DrawThree) {
    PlayLevel(1, true);
}

TEST_F(WholeGameOnScreen, AutomaticFinishWinsFromTheFirstMomentItIsOffered) {
    PlayLevel(2, false, true);
}

}  // namespace
