// A short run of the random player: a few games through the whole app.
#include "e2e/play_soak.h"
#include "game/line_player.h"
#include "records/DataCardStatistic.h"

namespace {

using soaktest::PlaySoak;

TEST_F(PlaySoak, RandomPlayThroughTheAppKeepsTheTableWholeAndTheCountersTrue) {
    Play(7, 8, 250, 4);
    EXPECT_EQ(tally.games, 8);
    EXPECT_GE(tally.linesWon, 1);
    EXPECT_GE(tally.wins, tally.linesWon);
}

// Found by the soak (seed 1, game 17): a second menu button tapped during the menu's closing
// animation ran both choices, leaving the statistics over a freshly dealt game. The first choice
// made is the only one; later taps, the close button or back included, do nothing.
TEST_F(PlaySoak, OnlyTheFirstMenuChoiceRunsWhateverIsTappedWhileTheMenuCloses) {
    struct Case {
        const char* first;
        const char* second;  // nullptr: the back key
        int framesBetween;
        const char* top;  // the pop-up left on top, "" for none
        bool newDeal;
    } cases[] = {
        {"Panel/BtnStatistics", "Panel/BtnPlay", 3, "UITipStatistics", false},
        {"Panel/BtnPlay", "Panel/BtnStatistics", 10, "", true},
        {"Panel/BtnPlay", "Panel/BtnPlay", 1, "", true},
        {"Panel/BtnClose", "Panel/BtnPlay", 5, "", false},
        {"Panel/BtnReplay", "Panel/BtnDaily", 5, "", false},
        {"Panel/BtnStatistics", nullptr, 2, "UITipStatistics", false},
    };
    ASSERT_NE(Boot(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + (c.second ? c.second : "back"));
        CloseEveryPopup();
        TapStock();
        ASSERT_TRUE(Settle());
        const std::vector<int> deal = game::DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList;
        const int games = records::DataCardStatistic::Instance().GetDraw1Statictis().gamePlayTime;
        TapAt(Point(ui()->mBtnMenu));
        ASSERT_TRUE(Opened(control->uiMenu));
        TapIn(control->uiMenu.Get(), c.first);
        Frames(c.framesBetween);
        if (c.second) {
            TapIn(control->uiMenu.Get(), c.second);
        } else {
            PressBack();
        }
        Frames(120);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(control->uiMenu);
        EXPECT_EQ(TopDialog() ? TopDialog()->GetNode()->Name() : "", c.top);
        const bool dealt = game::DataUser::Instance().GetDataGamePlayingSave().mCurrentCardList != deal;
        EXPECT_EQ(dealt, c.newDeal);
        // The game given up is counted once.
        EXPECT_EQ(records::DataCardStatistic::Instance().GetDraw1Statictis().gamePlayTime, games + c.newDeal);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Found by the soak's winning games: a drag begun at once after a hint tap caught the hint's copy
// of the card lying over it, and the move was lost. Every kind of hint (to a foundation, a run to
// a pile, the waste to a pile) leaves the card itself to the finger.
TEST_F(PlaySoak, ACardDraggedWhileItsHintShowsStillMoves) {
    ASSERT_NE(Boot(), nullptr);
    game_test::LinePlayer player(*ui(), [this] { Frame(); });
    int tried = 0;
    for (int attempt = 0; attempt < 200 && tried < 6; ++attempt) {
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(FramesUntil([&] { return player.Quiet() && ui()->canHint; }));
        const game::HintResult hint = table().Hint();
        if (hint.mKind == game::HintKind::None || hint.mKind == game::HintKind::Deck || hint.mCards.empty()) {
            TapStock();
            continue;
        }
        TapAt(Point(ui()->mBtnHint));
        const int moves = table().mMoveNum;
        const int count = static_cast<int>(hint.mCards.size());
        EXPECT_EQ(player.Play({hint.mFrom, hint.mTo, count}), "")
            << "hint kind " << static_cast<int>(hint.mKind) << " from " << hint.mFrom << " to " << hint.mTo;
        EXPECT_EQ(table().mMoveNum, moves + 1);
        ++tried;
    }
    EXPECT_GT(tried, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
